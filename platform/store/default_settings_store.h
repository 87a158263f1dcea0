#pragma once

#include "platform/store/settings_store.h"

#include <memory>

namespace platform {

// The store settingsStore() opens on first use, where the platform keeps the player's data:
// the user's data folder on the desktop, IndexedDB in a browser.
std::unique_ptr<SettingsStore> openDefaultSettingsStore();

} // namespace platform
