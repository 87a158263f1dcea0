#pragma once

#include "platform/store/settings_store.h"

#include <memory>
#include <string>

namespace platform {

// The store settingsStore() opens on first use, where the platform keeps the player's data:
// the user's data folder on the desktop, IndexedDB in a browser.
std::unique_ptr<SettingsStore> openDefaultSettingsStore();
// The folder that store lives in; empty when there is none (the values then live in memory).
std::string defaultSettingsFolder();

} // namespace platform
