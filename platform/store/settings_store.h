#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The key-value settings store: the only state that outlives the process. A value whose set
// has returned is durable against the process being killed (one set inside a write group,
// when the group has closed); flush() also makes it survive a power cut. A stored value of
// the other type reads as the default.
//
// When the file cannot take a write (a full disk, a read-only file, a lock held elsewhere),
// the store keeps the value for the rest of the run, reads return it, and it is written with
// the next flush that succeeds. The file only ever holds the values in the order they were
// given: a later value never lands before an earlier one that is still waiting.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int getInt(const std::string& key, int defaultValue) = 0;
    // False when the store refuses the value (more bytes than it can hold); the old value
    // stays and the log says why.
    virtual bool setInt(const std::string& key, int value) = 0;
    virtual std::string getText(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool setText(const std::string& key, const std::string& value) = 0;
    virtual void flush() = 0;

    // Values that only make sense together (a coin and what it bought): while a group is
    // open, sets are held back and reach the file in one transaction when the outermost
    // group closes, or not at all. Reads see them at once.
    class WriteGroup {
    public:
        explicit WriteGroup(SettingsStore& store) : store_(store) { store_.beginGroup(); }
        ~WriteGroup() { store_.endGroup(); }
        WriteGroup(const WriteGroup&) = delete;
        WriteGroup& operator=(const WriteGroup&) = delete;

    private:
        SettingsStore& store_;
    };

protected:
    virtual void beginGroup() {}
    virtual void endGroup() {}
};

} // namespace platform

namespace platform {

// The store the game uses, opened on first use in the user's data folder
// ($XDG_DATA_HOME/quilvane/, else ~/.local/share/quilvane/).
SettingsStore& settingsStore();
// Runs the store's database engine once as the store uses it (opening, a write, a read, a
// flush) on a database file of its own in `folder`, in parts to call one after another; the
// file is gone after the last part, or once the parts are dropped. A browser compiles each
// function of the program when it is first called, and the engine's first statements are most
// of the store's opening there: a start-up in short steps calls these, each in a step of its
// own, before the one that opens the store.
std::vector<std::function<void()>> storeEngineExercise(const std::string& folder);
// Opens the store in `folder` instead (tests, the headless runner), closing the one open before.
void useSettingsFolder(const std::string& folder);
// Hands out `store` from now on, closing the one open before (tests that need a store opened
// with options of its own).
void useSettingsStore(std::unique_ptr<SettingsStore> store);
// Closes the store opened from a folder, so that the next use opens it again on what the folder
// holds now: a copy that read the folder while another copy held it (a browser tab's copy of
// the folder is read again when the other tab lets go) must not go on with what it read
// then, nor write to a file that is no longer there. A store handed in stays as it is.
void reopenSettingsStore();
// The folder settingsStore() keeps its file in (or will, once opened); empty when it keeps
// the values in memory or was handed a store of unknown origin.
std::string settingsFolder();

// A store of its own on the database in `folder` (created if missing), independent of the one
// settingsStore() hands out: for tests and tools that need several at once.
std::unique_ptr<SettingsStore> openSettingsStore(const std::string& folder);

// The file the store keeps in its folder.
inline constexpr const char* kSettingsFileName = "settings.sqlite3";

} // namespace platform
