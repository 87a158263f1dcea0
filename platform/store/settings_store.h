#pragma once

#include <memory>
#include <string>

namespace platform {

// The key-value settings store: the only state that outlives the process. A value whose set
// has returned is durable against the process being killed; flush() also makes it survive a
// power cut. A stored value of the other type reads as the default.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int getInt(const std::string& key, int defaultValue) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual std::string getText(const std::string& key, const std::string& defaultValue) = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;
    virtual void flush() = 0;
};

} // namespace platform

namespace platform {

// The store the game uses, opened on first use in the user's data folder
// ($XDG_DATA_HOME/quilvane/, else ~/.local/share/quilvane/).
SettingsStore& settingsStore();
// Opens the store in `folder` instead (tests, the headless runner), closing the one open before.
void useSettingsFolder(const std::string& folder);

// A store of its own on the database in `folder` (created if missing), independent of the one
// settingsStore() hands out: for tests and tools that need several at once.
std::unique_ptr<SettingsStore> openSettingsStore(const std::string& folder);

// The file the store keeps in its folder.
inline constexpr const char* kSettingsFileName = "settings.sqlite3";

} // namespace platform
