#include "platform/store/sqlite_settings_store.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings ("
                                "key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsert = "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs a pragma that answers with one text row and returns that text ("" on failure).
std::string pragmaText(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        if (text) answer = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(st);
    return answer;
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

} // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string folder) : folder_(std::move(folder)) {
    open();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    close();
}

void SqliteSettingsStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteSettingsStore::isBadFileError(int code) const {
    switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

SqliteSettingsStore::Opened SqliteSettingsStore::tryOpen(const std::string& target) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        close();
        return isBadFileError(rc) || rc == SQLITE_CANTOPEN ? Opened::BadFile : Opened::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db_, 2000);
    bool fileBacked = target != ":memory:";
    bool ok = true;
    if (fileBacked) {
        // Reading the header here is what first notices a file that is not a database.
        ok = pragmaText(db_, "PRAGMA journal_mode = WAL") == "wal" &&
             execute(db_, "PRAGMA synchronous = NORMAL") &&
             pragmaText(db_, "PRAGMA quick_check") == "ok";
    }
    ok = ok && execute(db_, kSchema) &&
         sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) ==
             SQLITE_OK;
    if (ok) return Opened::Ok;
    int code = sqlite3_extended_errcode(db_);
    close();
    // A sound file on a full or failing disk, or one held by someone else, is left in place for
    // the next start: only a file that reads wrong is set aside.
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return Opened::Unusable;
    default:
        return Opened::BadFile;
    }
}

void SqliteSettingsStore::open() {
    if (!folder_.empty()) {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        path_ = (fs::path(folder_) / kSettingsFileName).string();
        Opened result = tryOpen(path_);
        if (result == Opened::BadFile) {
            std::string aside = moveAside(path_);
            if (!aside.empty()) {
                log("settings: %s could not be read, moved aside to %s; starting on defaults",
                    path_.c_str(), aside.c_str());
                result = tryOpen(path_);
            }
        }
        if (result == Opened::Ok) return;
        log("settings: cannot use %s; settings live in memory for this run", path_.c_str());
    }
    memoryOnly_ = true;
    path_.clear();
    tryOpen(":memory:");
}

void SqliteSettingsStore::recoverFromBadFile(const char* why) {
    close();
    if (memoryOnly_) {
        tryOpen(":memory:");
        return;
    }
    std::string aside = moveAside(path_);
    if (aside.empty()) {
        log("settings: %s (%s) and it could not be moved aside; settings live in memory",
            path_.c_str(), why);
        memoryOnly_ = true;
        path_.clear();
        tryOpen(":memory:");
        return;
    }
    log("settings: %s (%s), moved aside to %s; starting on defaults", path_.c_str(), why,
        aside.c_str());
    if (tryOpen(path_) != Opened::Ok) {
        memoryOnly_ = true;
        path_.clear();
        tryOpen(":memory:");
    }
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
        if (isBadFileError(code)) {
            recoverFromBadFile(why.c_str());
        } else {
            log("settings: reading \"%s\" failed: %s", key.c_str(), why.c_str());
        }
        return false;
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

template <typename Bind> void SqliteSettingsStore::store(const std::string& key, Bind&& bind) {
    // One retry: after a damaged file is moved aside the write goes to the fresh database.
    for (int attempt = 0; attempt < 2 && upsert_; ++attempt) {
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        bind(upsert_);
        int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc == SQLITE_DONE) return;
        int code = sqlite3_extended_errcode(db_);
        std::string why = sqlite3_errmsg(db_);
        if (!isBadFileError(code)) {
            log("settings: writing \"%s\" failed: %s", key.c_str(), why.c_str());
            return;
        }
        recoverFromBadFile(why.c_str());
    }
}

int SqliteSettingsStore::getInt(const std::string& key, int defaultValue) {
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

void SqliteSettingsStore::setInt(const std::string& key, int value) {
    store(key, [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 2, value); });
}

void SqliteSettingsStore::setText(const std::string& key, const std::string& value) {
    store(key, [&](sqlite3_stmt* st) {
        sqlite3_bind_text64(st, 2, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    });
}

void SqliteSettingsStore::flush() {
    if (!db_ || memoryOnly_) return;
    // A full checkpoint syncs the log, copies it into the database file and syncs that.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) log("settings: flush failed: %s", sqlite3_errmsg(db_));
}

} // namespace platform
