#pragma once

#include "platform/store/settings_store.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The settings store on one SQLite database file. Every set is its own committed transaction
// in write-ahead-log mode, so it reaches the operating system before the call returns and a
// killed process loses nothing; flush() checkpoints with a sync so the values also survive a
// power cut. A file that cannot be opened or read is moved aside, never deleted.
class SqliteSettingsStore final : public SettingsStore {
public:
    // An empty `folder` keeps the values in memory only (no usable data folder).
    explicit SqliteSettingsStore(std::string folder);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int getInt(const std::string& key, int defaultValue) override;
    void setInt(const std::string& key, int value) override;
    std::string getText(const std::string& key, const std::string& defaultValue) override;
    void setText(const std::string& key, const std::string& value) override;
    void flush() override;

    // Where the database lives; empty when the store is in memory only.
    const std::string& filePath() const { return path_; }
    bool inMemory() const { return memoryOnly_; }

private:
    enum class Opened { Ok, BadFile, Unusable };

    void open();
    Opened tryOpen(const std::string& target);
    void close();
    // The file is damaged: move it (and its log) aside and start again on an empty database.
    void recoverFromBadFile(const char* why);
    bool isBadFileError(int code) const;
    // Looks `key` up; on a hit `read` is called with the statement positioned on the value.
    template <typename Read> bool lookUp(const std::string& key, Read&& read);
    template <typename Bind> void store(const std::string& key, Bind&& bind);

    std::string folder_;
    std::string path_;
    bool memoryOnly_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

} // namespace platform
