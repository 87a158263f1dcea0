#include "platform/store/sqlite_settings_store.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/store/file_kind.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings ("
                                "key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kUpsert = "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// SQLite's own ceiling for one value, which it also applies to the whole row.
constexpr long long kSqliteLengthLimit = 1000000000;
// Room for the row's header beside the key and the value.
constexpr long long kRowOverhead = 64;

bool isBadFileError(int code) {
    switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

int execute(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? rc : sqlite3_extended_errcode(db);
}

// Runs a pragma that answers with one text row. The code is SQLite's (extended) result.
int pragmaText(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* st = nullptr;
    answer.clear();
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            if (text) answer = reinterpret_cast<const char*>(text);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) rc = sqlite3_extended_errcode(db);
    sqlite3_finalize(st);
    return rc;
}

std::string describe(sqlite3* db, int code) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (why.empty() || why == "not an error") why = sqlite3_errstr(code);
    return why;
}

std::string asideSuffix() {
    std::tm t = clock().localTime();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, ".broken-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return stamp;
}

// Renames the database and its side files to one free name carrying the date and time.
// Returns the new name of the database, or "" when it could not be moved.
std::string moveAside(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return "";
    std::string base = path + asideSuffix();
    std::string target = base;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return "";
    for (const char* side : {"-wal", "-shm"}) {
        if (fs::exists(path + side, ec)) fs::rename(path + side, target + side, ec);
    }
    return target;
}

// The names SQLite gives the database and its side files.
constexpr const char* kFileNames[] = {"", "-wal", "-shm", "-journal"};

#ifndef __EMSCRIPTEN__
// SQLite's own opens (the database, its side files, the folder) never wait on a FIFO that
// appears after the check in open(): O_NONBLOCK changes nothing for a regular file or a folder.
int openWithoutWaiting(const char* path, int flags, int mode) {
    return ::open(path, flags | O_NONBLOCK, mode);
}
#endif

void neverWaitInOpen() {
#ifndef __EMSCRIPTEN__
    static std::once_flag once;
    std::call_once(once, [] {
        if (sqlite3_vfs* unix = sqlite3_vfs_find("unix"); unix && unix->xSetSystemCall)
            unix->xSetSystemCall(unix, "open",
                                 reinterpret_cast<sqlite3_syscall_ptr>(&openWithoutWaiting));
    });
#endif
}

} // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string folder, SqliteStoreOptions options)
    : folder_(std::move(folder)), options_(std::move(options)),
      lengthLimit_(options_.maxValueBytes > 0 ? std::min(options_.maxValueBytes, kSqliteLengthLimit)
                                              : kSqliteLengthLimit) {
    open();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (!memoryOnly_ && !held_.empty() && !commitHeld()) {
        log("settings: %zu changes of this run could not be written to %s and are lost",
            held_.size(), path_.c_str());
    }
    close();
}

void SqliteSettingsStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteSettingsStore::runInMemory() {
    close();
    memoryOnly_ = true;
    path_.clear();
}

std::vector<std::function<void()>> storeEngineExercise(const std::string& folder) {
    // One database file for all the parts, closed and deleted by the last of them, or with the
    // parts when they are dropped before it.
    struct Scratch {
        std::string path;
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        void close() {
            sqlite3_finalize(statement);
            statement = nullptr;
            sqlite3_close(db);
            db = nullptr;
            std::error_code ec;
            for (const char* suffix : kFileNames) fs::remove(path + suffix, ec);
        }
        ~Scratch() { close(); }
    };
    auto scratch = std::make_shared<Scratch>();
    scratch->path = (fs::path(folder) / "store-engine-exercise.db").string();
    std::vector<std::function<void()>> parts{[scratch] {
        scratch->close();
        if (sqlite3_open_v2(scratch->path.c_str(), &scratch->db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            scratch->close();
    }};
    // The store's opening, a write and a read, each statement in two parts (compiled, then run
    // with its rows read), so that no part holds much of the engine's code compiled for the
    // first time. The first three need no table: an empty transaction (the parser), then a
    // select's code; the one after them reads the file's schema.
    for (const char* sql :
         {"BEGIN", "COMMIT", "SELECT 1", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL",
          "PRAGMA quick_check", kSchema, "BEGIN IMMEDIATE", kUpsert, "COMMIT", kSelect}) {
        parts.emplace_back([scratch, sql] {
            if (!scratch->db ||
                sqlite3_prepare_v2(scratch->db, sql, -1, &scratch->statement, nullptr) != SQLITE_OK)
                return;
            const int parameters = sqlite3_bind_parameter_count(scratch->statement);
            if (parameters >= 1)
                sqlite3_bind_text(scratch->statement, 1, "exercise", -1, SQLITE_STATIC);
            if (parameters >= 2) sqlite3_bind_int(scratch->statement, 2, 1);
        });
        parts.emplace_back([scratch] {
            while (scratch->statement && sqlite3_step(scratch->statement) == SQLITE_ROW) {
                if (sqlite3_column_type(scratch->statement, 0) == SQLITE_INTEGER)
                    sqlite3_column_int64(scratch->statement, 0);
                else
                    sqlite3_column_blob(scratch->statement, 0);
            }
            sqlite3_finalize(scratch->statement);
            scratch->statement = nullptr;
        });
    }
    parts.emplace_back([scratch] {
        if (scratch->db)
            sqlite3_wal_checkpoint_v2(scratch->db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr,
                                      nullptr);
    });
    parts.emplace_back([scratch] { scratch->close(); });
    return parts;
}

SqliteSettingsStore::Opened SqliteSettingsStore::tryOpen(const std::string& target,
                                                         std::string& why) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, vfs);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        // Another copy of the game may hold the file for a moment.
        sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, static_cast<int>(lengthLimit_));
        lengthLimit_ = sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, -1);
        // A file the user may read but not write opens read-only: its writes are held.
        const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
        std::string answer;
        // Reading the header here is what first notices a file that is not a database.
        if (!readOnly) rc = pragmaText(db_, "PRAGMA journal_mode = WAL", answer);
        if (rc == SQLITE_OK) rc = execute(db_, "PRAGMA synchronous = NORMAL");
        if (rc == SQLITE_OK) rc = pragmaText(db_, "PRAGMA quick_check", answer);
        if (rc == SQLITE_OK && answer != "ok") {
            why = "integrity check: " + answer;
            close();
            return Opened::Damaged;
        }
        if (rc == SQLITE_OK && !readOnly) rc = execute(db_, kSchema);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        if (rc == SQLITE_OK) return Opened::Ok;
        rc = sqlite3_extended_errcode(db_);
    }
    why = describe(db_, rc);
    close();
    // A full or failing disk, a missing permission, a lock held by someone else: the file may
    // well be sound, so only what SQLite reads as damage counts as damage.
    return isBadFileError(rc) ? Opened::Damaged : Opened::Unusable;
}

std::size_t SqliteSettingsStore::readWhatRemains() {
    sqlite3* db = nullptr;
    const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
    std::size_t found = 0;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, vfs) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, options_.busyTimeoutMs);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, kSelectAll, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const void* keyBytes = sqlite3_column_blob(st, 0);
                std::string key(keyBytes ? static_cast<const char*>(keyBytes) : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
                int type = sqlite3_column_type(st, 1);
                if (type == SQLITE_INTEGER) {
                    sqlite3_int64 v = sqlite3_column_int64(st, 1);
                    if (v < INT_MIN || v > INT_MAX) continue;
                    held_[key] = static_cast<int>(v);
                } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    const void* bytes = sqlite3_column_blob(st, 1);
                    held_[key] = std::string(bytes ? static_cast<const char*>(bytes) : "",
                                             static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
                } else {
                    continue;
                }
                ++found;
            }
        }
        sqlite3_finalize(st);
    }
    if (db) sqlite3_close(db);
    return found;
}

void SqliteSettingsStore::open() {
    if (folder_.empty()) {
        runInMemory();
        return;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    path_ = (fs::path(folder_) / kSettingsFileName).string();
    for (const char* side : kFileNames) {
        const std::string name = path_ + side;
        if (const char* what = notARegularFile(name)) {
            log("settings: %s is %s, not a file; nothing was opened, moved or changed, and this "
                "run keeps its settings in memory",
                name.c_str(), what);
            runInMemory();
            return;
        }
    }
    neverWaitInOpen();
    std::string why;
    Opened result = tryOpen(path_, why);
    if (result == Opened::Damaged) {
        std::string aside = moveAside(path_);
        if (aside.empty()) {
            log("settings: %s is damaged (%s) and could not be moved aside; settings live in "
                "memory for this run",
                path_.c_str(), why.c_str());
            runInMemory();
            return;
        }
        log("settings: %s is damaged (%s), moved aside to %s; starting on defaults", path_.c_str(),
            why.c_str(), aside.c_str());
        result = tryOpen(path_, why);
    }
    if (result == Opened::Ok) return;
    const std::string file = path_;
    std::size_t values = readWhatRemains();
    runInMemory();
    if (values > 0) {
        log("settings: cannot use %s (%s); nothing was moved, this run goes on with the %zu "
            "values it could read, keeps changes in memory and the next launch tries the file "
            "again",
            file.c_str(), why.c_str(), values);
    } else {
        log("settings: cannot use %s (%s); nothing was moved, this run starts on defaults, "
            "keeps changes in memory and the next launch tries the file again",
            file.c_str(), why.c_str());
    }
}

void SqliteSettingsStore::recoverFromBadFile(const char* why) {
    close();
    std::string aside = moveAside(path_);
    if (aside.empty()) {
        log("settings: %s is damaged (%s) and could not be moved aside; settings live in memory",
            path_.c_str(), why);
        runInMemory();
        return;
    }
    log("settings: %s is damaged (%s), moved aside to %s; starting on defaults", path_.c_str(), why,
        aside.c_str());
    std::string again;
    if (tryOpen(path_, again) != Opened::Ok) runInMemory();
}

template <typename Read> bool SqliteSettingsStore::lookUp(const std::string& key, Read&& read) {
    if (!select_) return false;
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = read(select_);
    } else if (rc != SQLITE_DONE) {
        int code = sqlite3_extended_errcode(db_);
        std::string why = sqlite3_errmsg(db_);
        sqlite3_reset(select_);
        if (isBadFileError(code)) {
            recoverFromBadFile(why.c_str());
        } else if (!readFailing_) {
            readFailing_ = true;
            log("settings: reading \"%s\" failed (%s); missing values read as defaults",
                key.c_str(), why.c_str());
        }
        return false;
    }
    readFailing_ = false;
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

int SqliteSettingsStore::writeHeld(std::string& why) {
    int rc = execute(db_, "BEGIN IMMEDIATE");
    for (auto it = held_.begin(); rc == SQLITE_OK && it != held_.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_reset(upsert_);
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (const int* number = std::get_if<int>(&it->second)) {
            rc = sqlite3_bind_int64(upsert_, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(it->second);
            rc = sqlite3_bind_text64(upsert_, 2, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(upsert_);
            rc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
        }
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (rc == SQLITE_OK) rc = execute(db_, "COMMIT");
    if (rc == SQLITE_OK) return rc;
    // Taken before the rollback, whose own message would hide the write's.
    why = describe(db_, rc);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

bool SqliteSettingsStore::commitHeld() {
    if (held_.empty()) return true;
    if (memoryOnly_ || !upsert_) return false;
    // One retry: after a damaged file is moved aside the values go to the fresh database.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string why;
        int rc = writeHeld(why);
        if (rc == SQLITE_OK) {
            if (writeFailing_)
                log("settings: the %zu changes held in memory are now in %s", held_.size(),
                    path_.c_str());
            held_.clear();
            writeFailing_ = false;
            return true;
        }
        if (isBadFileError(rc) && attempt == 0) {
            recoverFromBadFile(why.c_str());
            if (memoryOnly_) return false;
            continue;
        }
        if (!writeFailing_) {
            writeFailing_ = true;
            log("settings: cannot write %s (%s); the run keeps its changes in memory and writes "
                "them at the next flush that succeeds",
                path_.c_str(), why.c_str());
        }
        return false;
    }
    return false;
}

bool SqliteSettingsStore::set(const std::string& key, Value value) {
    const long long bytes = static_cast<long long>(key.size()) +
                            (std::holds_alternative<std::string>(value)
                                 ? static_cast<long long>(std::get<std::string>(value).size())
                                 : 8);
    if (bytes + kRowOverhead > lengthLimit_) {
        log("settings: \"%.40s\" not stored: %lld bytes are more than the store's limit of "
            "%lld; the old value stays",
            key.c_str(), bytes, lengthLimit_ - kRowOverhead);
        return false;
    }
    held_[key] = std::move(value);
    // After a failed write the rest wait for the next flush, so that they reach the file
    // behind the values held before them, never ahead.
    if (groupDepth_ == 0 && !writeFailing_) commitHeld();
    return true;
}

void SqliteSettingsStore::beginGroup() {
    ++groupDepth_;
}

void SqliteSettingsStore::endGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    if (flushAfterGroup_) {
        // A flush asked for inside the group covers the group's values too.
        flushAfterGroup_ = false;
        flush();
    } else if (!writeFailing_) {
        commitHeld();
    }
}

int SqliteSettingsStore::getInt(const std::string& key, int defaultValue) {
    if (auto it = held_.find(key); it != held_.end()) {
        const int* number = std::get_if<int>(&it->second);
        return number ? *number : defaultValue;
    }
    int value = defaultValue;
    lookUp(key, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 0) != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(st, 0);
        if (v < INT_MIN || v > INT_MAX) return false;
        value = static_cast<int>(v);
        return true;
    });
    return value;
}

std::string SqliteSettingsStore::getText(const std::string& key, const std::string& defaultValue) {
    if (auto it = held_.find(key); it != held_.end()) {
        const std::string* text = std::get_if<std::string>(&it->second);
        return text ? *text : defaultValue;
    }
    std::string value = defaultValue;
    lookUp(key, [&](sqlite3_stmt* st) {
        int type = sqlite3_column_type(st, 0);
        if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
        // Blob access returns the bytes exactly as stored, whatever they are.
        const void* bytes = sqlite3_column_blob(st, 0);
        int size = sqlite3_column_bytes(st, 0);
        value.assign(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
        return true;
    });
    return value;
}

bool SqliteSettingsStore::setInt(const std::string& key, int value) {
    return set(key, value);
}

bool SqliteSettingsStore::setText(const std::string& key, const std::string& value) {
    return set(key, value);
}

void SqliteSettingsStore::flush() {
    if (!db_ || memoryOnly_) return;
    // Values of an open group wait for the group, and so does the flush.
    if (groupDepth_ > 0) {
        flushAfterGroup_ = true;
        return;
    }
    if (!commitHeld()) return;
    if (sqlite3_db_readonly(db_, "main") == 1) return;
    // A full checkpoint syncs the log, copies it into the database file and syncs that.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        flushFailing_ = false;
    } else if (!flushFailing_) {
        flushFailing_ = true;
        log("settings: flushing %s failed (%s); the changes are written but may not survive a "
            "power cut until a flush succeeds",
            path_.c_str(), describe(db_, sqlite3_extended_errcode(db_)).c_str());
    }
}

} // namespace platform
