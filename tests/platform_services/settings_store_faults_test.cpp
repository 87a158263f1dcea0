// The store on a disk or file system that fails: faults come from a file-system layer under
// SQLite (fault_vfs.h), so they need neither root's absence nor a full disk.
#include "fault_vfs.h"
#include "file_bytes.h"
#include "log_capture.h"
#include "platform/base/clock.h"
#include "platform/store/sqlite_settings_store.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::SqliteSettingsStore;
using platform::SqliteStoreOptions;

namespace {

// Looks at the names directly in the folder, not in subfolders. It searches for ".broken" anywhere
// in the name because a date and time follow it, as in ".broken-20261223-040506".
bool anythingMovedAside(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".broken") != std::string::npos) return true;
    return false;
}

// faultPlan() is called for its effect alone, as its result is dropped, and before a store is
// opened under kFaultVfs: SQLite refuses an open that names a file-system layer not yet
// registered.
SqliteStoreOptions onFaultVfs() {
    faultPlan();
    SqliteStoreOptions o;
    o.vfs = kFaultVfs;
    // Kept short so that the test in which another process holds the lock does not sit through a
    // long wait at each attempt to write.
    o.busyTimeoutMs = 20;
    return o;
}

// What the player had before the fault: a coin count and a record, flushed.
void seed(const fs::path& folder) {
    // Opened without the fault options and closed when the function returns, so 55 and "2=--" are
    // on disk before a test sets its fault. The tests compare against these two values to tell old
    // data from new.
    SqliteSettingsStore store(folder.string());
    store.setInt("nCoin", 55);
    store.setText("recBasicPackRelax", "2=--");
    store.flush();
}

// The fault plan is shared by the whole process. Clearing it on both sides keeps a test that stops
// early on an ASSERT from passing its fault on to the next one.
class FaultTest : public ::testing::Test {
protected:
    void SetUp() override { clearFaults(); }
    void TearDown() override { clearFaults(); }
};

} // namespace

// Runs the same script for every row: seed, apply the fault, open, write five rounds, close, then
// open again without faults. Real damage must move the file aside and let the run be saved in a
// new one; a file that merely cannot be opened or written must stay untouched.
TEST_F(FaultTest, EachFaultKeepsTheFileUnlessItIsReallyDamaged) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> before; // done to the file, or the plan
        bool damaged;                                     // moved aside, the run starts on defaults
        bool runReadsOld;                                 // the run sees the values stored before
        bool nextFindsRun; // the next launch finds what the run wrote
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { writeFile(f, std::string(5000, 'Z')); }, true,
         false, true},
        {"corrupt page",
         [](const fs::path& f) {
             std::string bytes = readFile(f);
             // The first 4096 bytes stay, so the file still begins with a proper SQLite header and
             // the damage shows only further in. The filler changes from byte to byte: offset 4096
             // gives 28672, which is 0 as a byte, and offset 4097 gives 7.
             for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
             writeFile(f, bytes);
         },
         true, false, true},
        {"permission denied on open",
         [](const fs::path&) {
             // SQLite passes the kind of file in the open flags, and this picks the main database
             // alone.
             faultPlan().openKinds = SQLITE_OPEN_MAIN_DB;
             faultPlan().openCode = SQLITE_CANTOPEN;
         },
         false, false, false},
        {"too many open files",
         [](const fs::path&) {
             // Here the main file itself opens and only its write-ahead log does not. The old
             // values are still out of reach for the run, so the row expects defaults.
             faultPlan().openKinds = SQLITE_OPEN_WAL;
             faultPlan().openCode = SQLITE_CANTOPEN;
         },
         false, false, false},
        {"disk full on write", [](const fs::path&) { faultPlan().writeCode = SQLITE_FULL; }, false,
         true, false},
        // A fresh log is synced at its first commit, so this is a failed write too.
        {"disk full on sync", [](const fs::path&) { faultPlan().syncCode = SQLITE_IOERR_FSYNC; },
         false, true, false},
        {"read-only file", [](const fs::path&) { faultPlan().mainReadOnly = true; }, false, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFaults();
        ScratchFolder dir("fault");
        const fs::path file = dir.path() / platform::kSettingsFileName;
        seed(dir.path());
        // Must come after seed() has closed its store and before the next one opens, since some
        // faults strike during the open itself. The bytes read next therefore include any damage
        // done here.
        c.before(file);
        const std::string onDisk = readFile(file);
        {
            LogCapture logged;
            SqliteSettingsStore store(dir.str(), onFaultVfs());
            // -1 and the empty text are the defaults passed in, so they show that the store found
            // no value, not that it stored one.
            EXPECT_EQ(store.getInt("nCoin", -1), c.runReadsOld ? 55 : -1);
            EXPECT_EQ(store.getText("recBasicPackRelax", ""), c.runReadsOld ? "2=--" : "");
            // A run's worth of writes: each reads back at once, whatever the file did.
            for (int coins = 54; coins >= 50; --coins) {
                // The set succeeds even while the disk refuses it: the result says that the run
                // has the value, not that the file has it.
                EXPECT_TRUE(store.setInt("nCoin", coins));
                store.setText("recBasicPackRelax", "3=-" + std::to_string(coins));
                store.flush();
                EXPECT_EQ(store.getInt("nCoin", -1), coins);
            }
            EXPECT_EQ(store.getText("recBasicPackRelax", ""), "3=-50");
            // Five rounds of two sets and a flush give fifteen calls that could each complain,
            // besides the open, yet one line in all is allowed.
            ASSERT_EQ(logged.lines().size(), 1u) << "said once, not at every write";
            EXPECT_EQ(anythingMovedAside(dir.path()), c.damaged) << logged.lines().front();
            // Compared byte for byte while the store is still open. Damaged rows are left out
            // because a new database has taken the file's place by then.
            if (!c.nextFindsRun && !c.damaged) {
                EXPECT_EQ(readFile(file), onDisk) << "the file is left exactly as it was";
            }
        }
        // The block above closed the store with the fault still set, so whatever closing tries to
        // write meets the fault too. Clearing any earlier would let held values slip into the file
        // and break the expectation of 55 below.
        clearFaults();
        SqliteSettingsStore next(dir.str());
        EXPECT_FALSE(next.inMemory());
        if (c.nextFindsRun) {
            EXPECT_EQ(next.getInt("nCoin", -1), 50);
        } else {
            // Finding the seeded pair again shows that none of the five rounds reached the file,
            // not even the first.
            EXPECT_EQ(next.getInt("nCoin", -1), 55);
            EXPECT_EQ(next.getText("recBasicPackRelax", ""), "2=--");
        }
    }
}

TEST_F(FaultTest, AFlushThatCannotSyncIsSaidOnceAndTheWritesStayInTheLog) {
    ScratchFolder dir("nosync");
    seed(dir.path());
    LogCapture logged;
    {
        SqliteSettingsStore store(dir.str(), onFaultVfs());
        // Written before the fault is set because a fresh log is synced at its first commit. With
        // that over, the later sets commit normally and the sync fault is met by the flushes.
        store.setInt("nCoin", 54);
        faultPlan().syncCode = SQLITE_IOERR_FSYNC;
        for (int coins = 53; coins >= 50; --coins) {
            store.setInt("nCoin", coins);
            store.flush();
        }
        EXPECT_EQ(store.pendingWrites(), 0u) << "committed, only not synced";
        ASSERT_EQ(logged.lines().size(), 1u);
        EXPECT_NE(logged.lines()[0].find("flush"), std::string::npos) << logged.lines()[0];
        // A flush that works again after four failed ones must add no second line.
        clearFaults();
        store.flush();
        EXPECT_EQ(logged.lines().size(), 1u);
    }
    // The first store is closed by now, so 50, the last value of the loop, is read from disk and
    // not from anything the earlier store held.
    EXPECT_EQ(SqliteSettingsStore(dir.str()).getInt("nCoin", -1), 50);
}

// Two pipes put the processes in step. The child reports over toParent once it holds the write
// lock, then blocks on toChild until the parent has made its checks and lets it commit.
TEST_F(FaultTest, ALockHeldByAnotherProcessHoldsTheWritesUntilItIsReleased) {
    ScratchFolder dir("locked");
    seed(dir.path());
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another copy of the game in the middle of a write.
        sqlite3* db = nullptr;
        sqlite3_open((dir.path() / platform::kSettingsFileName).c_str(), &db);
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first change. The
        // inserted row stays invisible to others until the COMMIT below, which is why the parent
        // can still read the old values.
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO settings VALUES ('other', 1)",
                              nullptr, nullptr, nullptr);
        // The parent goes on only after a 'y'. Without this answer it might open its store before
        // the lock is taken, and the test would pass without any contention.
        char go = rc == SQLITE_OK ? 'y' : 'n';
        if (::write(toParent[1], &go, 1) != 1) ::_exit(1);
        ::read(toChild[0], &go, 1);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(toParent[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'y');

    LogCapture logged;
    SqliteSettingsStore store(dir.str(), onFaultVfs());
    EXPECT_EQ(store.getInt("nCoin", -1), 55) << "reading goes on beside the writer";
    store.setInt("nCoin", 54);
    store.setText("lastDay", "2026/12/23");
    store.flush();
    EXPECT_EQ(store.getInt("nCoin", -1), 54);
    // One for each of the two sets above: the flush could not get the lock, so both wait in order
    // while reads already give the new values.
    EXPECT_EQ(store.pendingWrites(), 2u);
    EXPECT_EQ(logged.lines().size(), 1u);

    char release = 'x';
    ASSERT_EQ(::write(toChild[1], &release, 1), 1);
    // Waiting for the child to exit makes sure that its COMMIT is over. A flush sent right after
    // the release byte could still run into the lock.
    int status = 0;
    ::waitpid(child, &status, 0);
    store.flush();
    EXPECT_EQ(store.pendingWrites(), 0u);
    SqliteSettingsStore next(dir.str());
    EXPECT_EQ(next.getInt("nCoin", -1), 54);
    EXPECT_EQ(next.getText("lastDay", ""), "2026/12/23");
    // The other process's row and the held writes are both there, so neither side overwrote the
    // other.
    EXPECT_EQ(next.getInt("other", 0), 1);
    EXPECT_FALSE(anythingMovedAside(dir.path()));
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
}

TEST_F(FaultTest, AfterTheDiskFillsAndSpaceIsFreedEveryValueOfTheRunIsInTheFile) {
    ScratchFolder dir("refill");
    seed(dir.path());
    LogCapture logged;
    {
        SqliteSettingsStore store(dir.str(), onFaultVfs());
        // Stored while the disk still works, so it is not among the pending writes counted further
        // down.
        store.setInt("before", 1);
        faultPlan().writeCode = SQLITE_FULL;
        // Sizes run from 0 bytes for k0 to 5700 for k19, and the flushes at 4, 9, 14 and 19 are
        // four failed attempts that must neither drop nor reorder what is held.
        for (int i = 0; i < 20; ++i) {
            store.setText(std::string("k").append(std::to_string(i)),
                          std::string(static_cast<size_t>(i) * 300, 'v'));
            if (i % 5 == 4) store.flush();
        }
        store.setInt("nCoin", 40);
        // Twenty texts and one coin count.
        EXPECT_EQ(store.pendingWrites(), 21u);
        EXPECT_EQ(logged.lines().size(), 1u);

        clearFaults(); // space freed
        // 40 is still waiting when 41 is set, so the writes must go out in order for the newer
        // value to win.
        store.setInt("nCoin", 41);
        store.flush();
        EXPECT_EQ(store.pendingWrites(), 0u);
    }
    SqliteSettingsStore next(dir.str());
    EXPECT_EQ(next.getInt("before", 0), 1);
    // The default "?" keeps a lost k0 from passing as stored, since its real value is the empty
    // text.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(next.getText(std::string("k").append(std::to_string(i)), "?"),
                  std::string(static_cast<size_t>(i) * 300, 'v'))
            << i;
    EXPECT_EQ(next.getInt("nCoin", -1), 41);
    EXPECT_EQ(next.getText("recBasicPackRelax", ""), "2=--");
}

TEST_F(FaultTest, ValuesOfAGroupReachTheFileTogetherOrNotAtAll) {
    // The disk fills after each possible number of writes inside the group's transaction.
    for (int writes = 0; writes < 12; ++writes) {
        SCOPED_TRACE(writes);
        clearFaults();
        ScratchFolder dir("group");
        seed(dir.path());
        {
            SqliteSettingsStore store(dir.str(), onFaultVfs());
            faultPlan().writeCode = SQLITE_FULL;
            faultPlan().writesBeforeFault = writes;
            {
                // The group ends with this inner block, and its values go to the file as one
                // transaction then. The store must outlive the group, so it is declared outside.
                platform::SettingsStore::WriteGroup together(store);
                store.setText("recBasicPackRelax", "2==-" + std::string(3000, '-'));
                EXPECT_EQ(store.pendingWrites(), 1u) << "held until the group closes";
                store.setInt("nCoin", 54);
            }
            store.flush();
            EXPECT_EQ(store.getInt("nCoin", -1), 54);
            LogCapture quiet;
        }
        clearFaults();
        SqliteSettingsStore next(dir.str());
        // The first four characters are enough: the seeded record is "2=--" and the new one starts
        // with "2==-", which differ at the third. Which of them is found may vary with the round,
        // but the coin must agree with it.
        const bool unlocked = next.getText("recBasicPackRelax", "").substr(0, 4) == "2==-";
        EXPECT_EQ(next.getInt("nCoin", -1), unlocked ? 54 : 55);
    }
}

TEST_F(FaultTest, AValueAfterAFailedOneNeverReachesTheFileBeforeIt) {
    ScratchFolder dir("order");
    seed(dir.path());
    {
        SqliteSettingsStore store(dir.str(), onFaultVfs());
        faultPlan().writeCode = SQLITE_FULL;
        store.setText("recBasicPackRelax", "2==-");
        // The small write that would have fitted waits behind the large one.
        clearFaults();
        // A set does not push the queue out by itself: with the disk working again, both writes
        // still wait. It takes a flush, as in the test before last, to try them again.
        store.setInt("nCoin", 54);
        EXPECT_EQ(store.pendingWrites(), 2u);
        // Set again before the block closes the store, so that closing cannot write the queue
        // either. The next run must then find both old values, not the new coin alone.
        faultPlan().writeCode = SQLITE_FULL;
    }
    clearFaults();
    SqliteSettingsStore next(dir.str());
    EXPECT_EQ(next.getText("recBasicPackRelax", ""), "2=--");
    EXPECT_EQ(next.getInt("nCoin", -1), 55);
}

TEST_F(FaultTest, ATextBeyondTheLimitIsRefusedAndTheOldValueStays) {
    ScratchFolder dir("toolong");
    SqliteStoreOptions small;
    small.maxValueBytes = 4096;
    LogCapture logged;
    {
        SqliteSettingsStore store(dir.str(), small);
        ASSERT_TRUE(store.setText("stepRecRelax", "9,0,12,"));
        // 5000 bytes against a limit of 4096. The refusal comes back as false, unlike a disk
        // fault, where the set still returns true.
        EXPECT_FALSE(store.setText("stepRecRelax", std::string(5000, '1')));
        EXPECT_EQ(store.getText("stepRecRelax", ""), "9,0,12,");
        ASSERT_EQ(logged.lines().size(), 1u);
        EXPECT_NE(logged.lines()[0].find("limit"), std::string::npos) << logged.lines()[0];
        EXPECT_NE(logged.lines()[0].find("stepRecRelax"), std::string::npos);
        // A long one within the limit is kept whole, and later writes still work.
        EXPECT_TRUE(store.setText("stepRecRelax", std::string(3000, '2')));
        EXPECT_TRUE(store.setInt("nCoin", 3));
        // The refused text must not stay in the queue, where it would hold back every write after
        // it.
        EXPECT_EQ(store.pendingWrites(), 0u);
    }
    SqliteSettingsStore next(dir.str());
    EXPECT_EQ(next.getText("stepRecRelax", ""), std::string(3000, '2'));
    EXPECT_EQ(next.getInt("nCoin", -1), 3);

    // A store with no file keeps the same limit.
    SqliteSettingsStore memory("", small);
    EXPECT_FALSE(memory.setText("k", std::string(5000, 'x')));
    EXPECT_EQ(memory.getText("k", "none"), "none");
}
