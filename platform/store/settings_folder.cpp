#include "platform/base/log.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"

#include <cstdlib>
#include <utility>

namespace platform {

namespace {

std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

std::string defaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the base directory convention and are ignored.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/quilvane";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/quilvane";
    log("settings: neither XDG_DATA_HOME nor HOME is set; settings live in memory");
    return "";
}

} // namespace

SettingsStore& settingsStore() {
    if (!current()) current() = std::make_unique<SqliteSettingsStore>(defaultFolder());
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
