#include "platform/store/default_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"

#include <utility>

namespace platform {

namespace {

std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

} // namespace

SettingsStore& settingsStore() {
    if (!current()) current() = openDefaultSettingsStore();
    return *current();
}

void useSettingsFolder(const std::string& folder) {
    current().reset();
    current() = std::make_unique<SqliteSettingsStore>(folder);
}

void useSettingsStore(std::unique_ptr<SettingsStore> store) {
    current() = std::move(store);
}

std::unique_ptr<SettingsStore> openSettingsStore(const std::string& folder) {
    return std::make_unique<SqliteSettingsStore>(folder);
}

} // namespace platform
