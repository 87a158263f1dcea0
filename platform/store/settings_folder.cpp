#include "platform/store/default_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"

#include <optional>
#include <string>
#include <utility>

namespace platform {

namespace {

std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// The folder of the store current() holds or will open; unset means the default one.
std::optional<std::string>& currentFolder() {
    static std::optional<std::string> folder;
    return folder;
}

} // namespace

SettingsStore& settingsStore() {
    if (!current()) current() = openDefaultSettingsStore();
    return *current();
}

void useSettingsFolder(const std::string& folder) {
    current().reset();
    current() = std::make_unique<SqliteSettingsStore>(folder);
    currentFolder() = folder;
}

void useSettingsStore(std::unique_ptr<SettingsStore> store) {
    // No store means the default one again, opened on first use.
    if (store)
        currentFolder() = std::string();
    else
        currentFolder().reset();
    current() = std::move(store);
}

void reopenSettingsStore() {
    // A store handed in has no folder to read again.
    if (currentFolder() && currentFolder()->empty()) return;
    // The default store is opened again as the platform opens it (in a browser, the copy that
    // writes through to the page's storage), on first use.
    if (!currentFolder() || *currentFolder() == defaultSettingsFolder()) {
        current().reset();
        return;
    }
    useSettingsFolder(*currentFolder());
}

std::string settingsFolder() {
    if (!currentFolder()) currentFolder() = defaultSettingsFolder();
    return *currentFolder();
}

std::unique_ptr<SettingsStore> openSettingsStore(const std::string& folder) {
    return std::make_unique<SqliteSettingsStore>(folder);
}

} // namespace platform
