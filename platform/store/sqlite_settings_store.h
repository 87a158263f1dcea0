#pragma once

#include "platform/store/settings_store.h"

#include <cstddef>
#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct SqliteStoreOptions {
    // The SQLite file-system layer to open the file through; empty for the default one.
    // Tests name one that fails on demand.
    std::string vfs;
    // How long a write waits for another copy of the game that holds the file.
    int busyTimeoutMs = 2000;
    // The largest key plus value a set accepts; 0 for SQLite's own limit (about 1 GB).
    long long maxValueBytes = 0;
};

// The settings store on one SQLite database file. Every set is its own committed transaction
// in write-ahead-log mode, so it reaches the operating system before the call returns and a
// killed process loses nothing; flush() checkpoints with a sync so the values also survive a
// power cut.
//
// Only a file that SQLite reads as damaged (not a database, corrupt, failing its check) is
// moved aside, never deleted. A file that merely cannot be opened (no permission, no file
// descriptors left, locked) stays where and as it is: the run goes on with the values it
// could read, in memory, and the next launch tries the file again. A write the file does not
// take is held in memory and written at the next flush that succeeds.
class SqliteSettingsStore final : public SettingsStore {
public:
    // An empty `folder` keeps the values in memory only (no usable data folder).
    explicit SqliteSettingsStore(std::string folder, SqliteStoreOptions options = {});
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int getInt(const std::string& key, int defaultValue) override;
    bool setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key, const std::string& defaultValue) override;
    bool setText(const std::string& key, const std::string& value) override;
    void flush() override;

    // Where the database lives; empty when the store is in memory only.
    const std::string& filePath() const { return path_; }
    bool inMemory() const { return memoryOnly_; }
    // Values given to the store that are not in the file yet.
    std::size_t pendingWrites() const { return memoryOnly_ ? 0 : held_.size(); }

protected:
    void beginGroup() override;
    void endGroup() override;

private:
    using Value = std::variant<int, std::string>;
    enum class Opened { Ok, Damaged, Unusable };

    void open();
    Opened tryOpen(const std::string& target, std::string& why);
    // After a failed open: the values a read-only look at the file still gives.
    std::size_t readWhatRemains();
    void close();
    void runInMemory();
    // The file is damaged: move it (and its log) aside and start again on an empty database.
    void recoverFromBadFile(const char* why);
    bool set(const std::string& key, Value value);
    // Writes every held value in one transaction; false (and logged once) when it failed.
    bool commitHeld();
    int writeHeld(std::string& why);
    // Looks `key` up; on a hit `read` is called with the statement positioned on the value.
    template <typename Read> bool lookUp(const std::string& key, Read&& read);

    std::string folder_;
    SqliteStoreOptions options_;
    long long lengthLimit_;
    std::string path_;
    bool memoryOnly_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // Set but not yet in the file; in memory-only runs, every value.
    std::map<std::string, Value> held_;
    int groupDepth_ = 0;
    bool flushAfterGroup_ = false;
    // Each kind of failure is logged when it starts, not at every write it spoils.
    bool writeFailing_ = false;
    bool flushFailing_ = false;
    bool readFailing_ = false;
};

} // namespace platform
