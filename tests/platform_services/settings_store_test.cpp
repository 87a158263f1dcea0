/*
 * Checks the settings store on real files: what is written must come back in the same run, after
 * reopening, and through the process-wide shared store. The tests mostly open a store in a scratch
 * folder, let it go out of scope to close it, then open the folder again or go at the file
 * directly with SQLite. Damaged files must be moved aside, while places that cannot hold a file
 * must give a store in memory with a single logged line. Whatever could hang or would change
 * limits for the whole process runs in a forked child, whose exit status carries the result back.
 */
#include "file_bytes.h"
#include "log_capture.h"
#include "platform/base/clock.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "tests/support/scratch_folder.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::openSettingsStore;

namespace {

// A directory iterator gives names in no particular order, so they are sorted to let callers
// compare the whole list with an expected one.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Starts with a nul and goes on past 127, so it is 256 bytes long, cannot be handled as a C string
// and is not valid UTF-8.
std::string allBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
}

} // namespace

TEST(SettingsStore, ValuesRoundTripInTheSameRunAndAfterReopening) {
    ScratchFolder dir("roundtrip");
    const std::vector<std::pair<std::string, int>> ints = {
        {"nCoin", 102}, {"zero", 0}, {"negative", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
    // The lengths 12 and 3 are given by hand because a string built from the bare literal would
    // end at its first nul. The long text is 1048576 + 3 bytes, and its "end" would be missing if
    // the value were cut.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"lastDay", "2026/12/23"},
        {"empty", ""},
        {"japanese", "動画広告をみて、コインを"},
        {"every byte", allBytes()},
        {std::string("key\0with nul", 12), std::string("a\0b", 3)},
        {"'; DROP TABLE settings; --", "' OR 1=1; --"},
        {"long", std::string(1 << 20, 'x') + "end"},
    };
    {
        auto store = openSettingsStore(dir.str());
        for (const auto& [k, v] : ints) store->setInt(k, v);
        for (const auto& [k, v] : texts) store->setText(k, v);
        // The defaults 7 and "?" are not among the stored values, so a key that was not found
        // cannot pass by luck.
        for (const auto& [k, v] : ints) EXPECT_EQ(store->getInt(k, 7), v) << k;
        for (const auto& [k, v] : texts) EXPECT_EQ(store->getText(k, "?"), v) << k;
        store->setInt("nCoin", 101);
        EXPECT_EQ(store->getInt("nCoin", -1), 101);
    }
    auto reopened = openSettingsStore(dir.str());
    EXPECT_EQ(reopened->getInt("nCoin", -1), 101);
    for (const auto& [k, v] : ints) {
        // The table still says 102 for this key, but the first run replaced it with 101, which is
        // checked above.
        if (k == "nCoin") continue;
        EXPECT_EQ(reopened->getInt(k, 7), v) << k;
    }
    for (const auto& [k, v] : texts) EXPECT_EQ(reopened->getText(k, "?"), v) << k;
}

// Runs the same checks on the store in memory and the one on a file, so that a run which falls
// back to memory sees the same rules.
TEST(SettingsStore, MissingKeysAndValuesOfTheOtherTypeReadAsTheDefault) {
    ScratchFolder dir("defaults");
    platform::MemorySettingsStore memory;
    auto sqlite = openSettingsStore(dir.str());
    for (platform::SettingsStore* store : {static_cast<platform::SettingsStore*>(&memory),
                                           static_cast<platform::SettingsStore*>(sqlite.get())}) {
        EXPECT_EQ(store->getInt("langJpn", -1), -1);
        EXPECT_EQ(store->getText("lastDay", ""), "");
        store->setText("digits", "12");
        store->setInt("number", 12);
        // Text is not parsed as a number: "12" read as an int gives the default, and the number 12
        // read as text does too.
        EXPECT_EQ(store->getInt("digits", -5), -5);
        EXPECT_EQ(store->getText("number", "none"), "none");
        // A set of the other type replaces the value and its type.
        store->setInt("digits", 3);
        EXPECT_EQ(store->getInt("digits", -5), 3);
        EXPECT_EQ(store->getText("digits", "none"), "none");
    }
}

TEST(SettingsStore, ValuesWrittenByOtherProgramsKeepTheTypeRules) {
    // The temporary store creates the file and its table and is closed again at the semicolon,
    // before SQLite opens the same file directly.
    ScratchFolder dir("foreign");
    { openSettingsStore(dir.str())->setInt("seed", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / platform::kSettingsFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('real', 2.5), ('null', NULL), "
                           "('huge', 9000000000), ('blob', x'00ff')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = openSettingsStore(dir.str());
    EXPECT_EQ(store->getInt("real", 4), 4);
    EXPECT_EQ(store->getText("real", "d"), "d");
    EXPECT_EQ(store->getInt("null", 4), 4);
    EXPECT_EQ(store->getText("null", "d"), "d");
    // 9000000000 is a whole number but above INT_MAX, 2147483647. It reads as the default instead
    // of being cut down to some other int.
    EXPECT_EQ(store->getInt("huge", 4), 4);
    // A blob, unlike a real or a null, does read as text, byte for byte. The length 2 is needed
    // because the value begins with a nul.
    EXPECT_EQ(store->getText("blob", "d"), std::string("\0\xff", 2));
}

TEST(SettingsStore, FlushPutsEveryValueInTheMainFile) {
    ScratchFolder dir("flush");
    ScratchFolder copy("flush-copy");
    // Stays open while the file is copied. Closing the last connection would itself bring the log
    // into the main file and hide a flush that did not.
    auto store = openSettingsStore(dir.str());
    store->setText("recBasicPackRelax", "2=--");
    store->setInt("nCoin", 55);
    store->flush();
    // Only the main file is copied: what a power cut leaves if the log was never synced.
    fs::copy_file(dir.path() / platform::kSettingsFileName,
                  copy.path() / platform::kSettingsFileName);
    auto fromCopy = openSettingsStore(copy.str());
    EXPECT_EQ(fromCopy->getText("recBasicPackRelax", ""), "2=--");
    EXPECT_EQ(fromCopy->getInt("nCoin", -1), 55);
}

TEST(SettingsStore, AnUnreadableFileIsMovedAsideWithTheDateAndTheGameStartsOnDefaults) {
    struct Damage {
        const char* name;
        void (*apply)(const fs::path& file);
    };
    // Three degrees of damage: no SQLite header at all, a header text followed by 90 zero bytes,
    // and a file whose first 4096 bytes are intact while everything after them is overwritten.
    const Damage damages[] = {
        {"garbage", [](const fs::path& f) { writeFile(f, std::string(5000, '\x5a')); }},
        {"empty header",
         [](const fs::path& f) { writeFile(f, "SQLite format 3" + std::string(90, '\0')); }},
        {"pages overwritten",
         [](const fs::path& f) {
             std::string bytes = readFile(f);
             for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
             writeFile(f, bytes);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        ScratchFolder dir("corrupt");
        const fs::path file = dir.path() / platform::kSettingsFileName;
        {
            auto store = openSettingsStore(dir.str());
            // 300 values of 100 bytes make about 30000 bytes, well past the 4096 that the last
            // kind of damage leaves alone. With only a few values it might change nothing.
            for (int i = 0; i < 300; ++i)
                store->setText(std::string("k").append(std::to_string(i)), std::string(100, 'v'));
        }
        damage.apply(file);
        const std::string damaged = readFile(file);

        platform::ManualClock clock(2026, 12, 23);
        // 4 h, 5 min and 6 s are 14706 seconds, given in microseconds. With the date above, they
        // make the suffix "20261223-040506" that is looked for below, so the clock must be in
        // place before the store opens.
        clock.setMicros((4LL * 3600 + 5 * 60 + 6) * 1000000);
        platform::ScopedClock useClock(clock);
        LogCapture logged;
        auto store = openSettingsStore(dir.str());
        EXPECT_EQ(store->getText("k1", "default"), "default");
        EXPECT_EQ(logged.lines().size(), 1u);

        const fs::path aside =
            dir.path() / (std::string(platform::kSettingsFileName) + ".broken-20261223-040506");
        ASSERT_TRUE(fs::exists(aside)) << ::testing::PrintToString(entriesOf(dir.path()));
        // The file is kept as it was found, damage included, so nothing that might still be
        // recovered from it is lost.
        EXPECT_EQ(readFile(aside), damaged);
        // The fresh database works and keeps what is written to it.
        store->setInt("nCoin", 3);
        // Closes the store before the next line opens the same folder, so 3 has to come from the
        // file.
        store.reset();
        EXPECT_EQ(openSettingsStore(dir.str())->getInt("nCoin", -1), 3);
    }
}

TEST(SettingsStore, ASoundFileOnADiskThatTakesNoWritesStaysInPlace) {
    ScratchFolder dir("full");
    {
        auto store = openSettingsStore(dir.str());
        store->setInt("nCoin", 55);
        store->flush();
    }
    // With the side files gone, the child has to create them anew, which its limit forbids.
    // Removing a file that is already absent is no error, so it does not matter whether closing
    // the store deleted them.
    fs::remove(dir.path() / (std::string(platform::kSettingsFileName) + "-wal"));
    fs::remove(dir.path() / (std::string(platform::kSettingsFileName) + "-shm"));

    // A child process that may not write a byte to any file, as on a full disk.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the file size limit raises SIGXFSZ, which would end the child by default.
        // Ignored, it leaves the write to fail with an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is lowered in the child because it holds for a whole process: set here in the
        // parent, it would stop later tests from writing.
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        platform::SqliteSettingsStore store(dir.str());
        ::_exit(store.inMemory() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code means something only if the child ended by itself; a crash would otherwise be
    // read as a code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store should have fallen back to memory";

    for (const std::string& name : entriesOf(dir.path()))
        EXPECT_EQ(name.find(".broken"), std::string::npos) << name;
    // The value flushed before is still there, so the failed open neither replaced nor emptied the
    // file.
    EXPECT_EQ(openSettingsStore(dir.str())->getInt("nCoin", -1), 55);
}

TEST(SettingsStore, AFolderThatCannotHoldTheFileGivesAWorkingStoreInMemory) {
    ScratchFolder dir("blocked");
    writeFile(dir.path() / "not-a-folder", "x");
    LogCapture logged;
    // The parent of the wanted folder is a regular file, so the folder cannot be created, whatever
    // rights the test runs with.
    platform::SqliteSettingsStore store((dir.path() / "not-a-folder" / "quilvane").string());
    EXPECT_TRUE(store.inMemory());
    EXPECT_EQ(logged.lines().size(), 1u);
    store.setInt("BGM", 0);
    EXPECT_EQ(store.getInt("BGM", 1), 0);
    store.flush();
}

TEST(SettingsStore, TheSharedStoreLivesInTheDataHomeUnlessAFolderIsGiven) {
    // The environment must set XDG_DATA_HOME for this test, because a path cannot be built from a
    // null pointer.
    const fs::path dataHome = std::getenv("XDG_DATA_HOME");
    platform::settingsStore().setInt("shared", 1);
    EXPECT_TRUE(fs::exists(dataHome / "quilvane" / platform::kSettingsFileName));

    ScratchFolder dir("given");
    platform::useSettingsFolder(dir.str());
    // 0 is the default: the value 1 stored in the data home must not show through in the given
    // folder.
    EXPECT_EQ(platform::settingsStore().getInt("shared", 0), 0);
    platform::settingsStore().setInt("shared", 2);
    EXPECT_TRUE(fs::exists(dir.path() / platform::kSettingsFileName));
    // Opening the same folder again sees what the previous store wrote.
    platform::useSettingsFolder(dir.str());
    EXPECT_EQ(platform::settingsStore().getInt("shared", 0), 2);
    // Going back to the data home by its full path finds the 1 from the start, so the 2 written in
    // between went to the other folder alone.
    platform::useSettingsFolder((dataHome / "quilvane").string());
    EXPECT_EQ(platform::settingsStore().getInt("shared", 0), 1);
}

TEST(SettingsStore, ReopeningReadsTheFolderAsItIsNowAndKeepsAStoreHandedIn) {
    // A browser tab that waited for another reads its copy of the folder again when the other
    // lets go: the file is replaced under a store that may already be open.
    ScratchFolder dir("waited");
    ScratchFolder other("other");
    platform::useSettingsFolder(dir.str());
    platform::settingsStore().setInt("coins", 1);
    // The copy below takes the main file alone, so the value has to be moved there from the log
    // first.
    platform::settingsStore().flush();
    const fs::path copy = other.path() / platform::kSettingsFileName;
    fs::copy_file(dir.path() / platform::kSettingsFileName, copy);
    sqlite3* db = nullptr;
    // The copy is changed under SQLite directly, to stand for what another tab wrote: 7 where this
    // store has 1.
    ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 7", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The folder as the browser writes it back: the other copy's file, none of the side files.
    fs::rename(copy, dir.path() / platform::kSettingsFileName);
    // The side files belong to the database that was just replaced and must not be paired with the
    // new one.
    for (const char* side : {"-wal", "-shm"})
        fs::remove(dir.path() / (std::string(platform::kSettingsFileName) + side));
    // The rename gives the path a new file, but a connection that is already open keeps the old
    // one. That is why the shared store has to be reopened to see the 7.
    EXPECT_EQ(platform::settingsStore().getInt("coins", 0), 1) << "the open store's old file";
    platform::reopenSettingsStore();
    EXPECT_EQ(platform::settingsStore().getInt("coins", 0), 7);
    EXPECT_EQ(platform::settingsFolder(), dir.str());
    platform::settingsStore().setInt("coins", 8);
    platform::settingsStore().flush();
    // A second store reads the folder while the shared one is still open, which shows that writes
    // after the reopening go to the new file.
    EXPECT_EQ(openSettingsStore(dir.str())->getInt("coins", 0), 8);

    auto handed = std::make_unique<platform::MemorySettingsStore>();
    handed->setInt("coins", 3);
    // A store handed in has no folder to be read again. Reopening must keep it, as replacing it
    // would lose the 3.
    platform::useSettingsStore(std::move(handed));
    platform::reopenSettingsStore();
    EXPECT_EQ(platform::settingsStore().getInt("coins", 0), 3);
    platform::useSettingsStore(nullptr);
}

namespace {

// Runs `body` in a child process and says whether it ended well within `seconds`: what is
// tried here hangs for ever in open() when it goes wrong.
bool endsWellWithin(int seconds, const std::function<bool()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
        ::alarm(static_cast<unsigned>(seconds));
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Leaves a socket node behind at the path: binding creates it, and closing the descriptor does not
// remove it. The current folder is changed for the whole process meanwhile, so nothing else may
// rely on relative paths during the call.
void makeSocketAt(const fs::path& path) {
    // A socket's path has little room: bind by the name inside its folder.
    const fs::path here = fs::current_path();
    fs::current_path(path.parent_path());
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.filename().c_str());
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
    // Put back before returning, because the scratch folder is deleted later and relative paths
    // would then start from nowhere.
    fs::current_path(here);
}

} // namespace

TEST(SettingsStore, AFifoSocketOrDeviceWhereTheFilesGoIsNeverOpenedAndTheRunGoesOnInMemory) {
    const std::string file = platform::kSettingsFileName;
    struct Case {
        const char* name;
        std::string at; // the name in the folder
        void (*make)(const fs::path&);
        const char* says;
    };
    // The device is a link to /dev/null, so the store has to look through the link to name it. In
    // the last row the main file is absent and only the place of its log is taken.
    const Case cases[] = {
        {"a FIFO", file, [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "a FIFO"},
        {"a socket", file, makeSocketAt, "a socket"},
        {"a device", file, [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
         "a character device"},
        {"a FIFO for the log", file + "-wal", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
         "a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir("not-a-file");
        const fs::path node = dir.path() / c.at;
        c.make(node);
        // symlink_status looks at the link itself and does not follow it, so the device row is
        // checked as a link here and again at the end.
        ASSERT_TRUE(fs::exists(fs::symlink_status(node)));
        const auto before = fs::symlink_status(node).type();

        // The first try is made in a child with a time limit. Only when that has come back is the
        // store opened in this process, where a hang would stop the whole test run.
        ASSERT_TRUE(endsWellWithin(20, [&] {
            platform::SqliteSettingsStore store(dir.str());
            return store.inMemory();
        })) << "the store hung, failed or opened it";

        LogCapture logged;
        {
            platform::SqliteSettingsStore store(dir.str());
            EXPECT_TRUE(store.inMemory());
            store.setInt("nCoin", 7);
            store.flush();
            EXPECT_EQ(store.getInt("nCoin", 0), 7);
        }
        ASSERT_EQ(logged.lines().size(), 1u);
        // The line must name the exact path and what stands there, so the FIFO in place of the log
        // is reported under the "-wal" name and not as the main file.
        EXPECT_NE(logged.lines()[0].find(node.string() + " is " + c.says), std::string::npos)
            << logged.lines()[0];
        // For the log row this also shows that no main database was created before the store gave
        // up.
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{c.at}) << "nothing beside it";
        EXPECT_EQ(fs::symlink_status(node).type(), before) << "left as it was";
    }
}

TEST(SettingsStore, AFifoThatAppearsAfterTheCheckStillNeverHoldsTheOpen) {
    ScratchFolder dir("late-fifo");
    // Once a store has opened, every open of SQLite's goes through the store's own.
    { platform::SqliteSettingsStore store(dir.str()); }
    // The name differs from the settings file, so no check made by the store comes first: SQLite
    // opens the FIFO directly.
    const fs::path fifo = dir.path() / "late.sqlite3";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(endsWellWithin(20, [&] {
        sqlite3* db = nullptr;
        // Read-only, as the store reads what remains of a file it cannot use: such an open
        // of a FIFO waits for a writer.
        sqlite3_open_v2(fifo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        // The result of the open is not looked at, because the failure may come there or here. The
        // query has to give an error in either case, and the child has to return at all.
        const int rc = sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc != SQLITE_OK;
    })) << "an open of a FIFO waited for a writer";
}

// The start-up's warm-up of the engine works on a scratch database file: run to the end or
// dropped part way, it leaves no file in its folder and nothing open (the sanitizer build
// reports a connection left open as a leak), and a store opened after it works.
TEST(SettingsStore, TheEngineWarmUpLeavesNoFileAndNothingOpenWhereverItStops) {
    ScratchFolder dir("warm-up");
    // This list is made just to count its parts and is dropped without running any of them.
    const std::size_t parts = platform::storeEngineExercise(dir.str()).size();
    // Goes from 0, where nothing is run, up to and including all parts: with three parts that
    // would be four rounds.
    for (std::size_t stop = 0; stop <= parts; ++stop) {
        {
            // The list lives in this block, so dropping it at the closing brace has to close and
            // delete whatever the parts run so far have opened.
            std::vector<std::function<void()>> exercise = platform::storeEngineExercise(dir.str());
            for (std::size_t i = 0; i < stop; ++i) exercise[i]();
            // With all parts but the last run, a file must be there. Without this check, a warm-up
            // that wrote nothing would pass the test of an empty folder as well.
            if (stop + 1 == parts) {
                EXPECT_NE(entriesOf(dir.path()), std::vector<std::string>{}) << "nothing written";
            }
        }
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{}) << "stopped after " << stop;
    }
    auto store = openSettingsStore(dir.str());
    store->setInt("nCoin", 3);
    EXPECT_EQ(store->getInt("nCoin", -1), 3);
}
