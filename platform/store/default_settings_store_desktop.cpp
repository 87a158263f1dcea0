// The desktop keeps the store in the user's data folder.
#include "platform/base/log.h"
#include "platform/store/default_settings_store.h"
#include "platform/store/sqlite_settings_store.h"

#include <cstdlib>
#include <string>

namespace platform {

std::string defaultSettingsFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the base directory convention and are ignored.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/quilvane";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/quilvane";
    return "";
}

std::unique_ptr<SettingsStore> openDefaultSettingsStore() {
    const std::string folder = defaultSettingsFolder();
    if (folder.empty())
        log("settings: neither XDG_DATA_HOME nor HOME is set; settings live in memory");
    return std::make_unique<SqliteSettingsStore>(folder);
}

} // namespace platform
