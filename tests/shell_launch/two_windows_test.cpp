// Two copies of the game started at once on one settings folder, as a player opening it twice
// does, round after round: whatever either copy played is in the file, every pass and every
// coin, and a copy that found the folder held played nothing.
#include "levels/level_pack.h"
#include "platform/store/settings_folder_claim.h"
#include "platform/store/settings_store.h"
#include "tests/shell_launch/programs.h"
#include "tests/support/scratch_folder.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The runner is given the day with dashes and the store keeps it with slashes. Both must name the
// same day, or the daily bonus would upset the coin count.
constexpr const char* kDate = "2026-12-23";
constexpr const char* kStoredDate = "2026/12/23";
// One press of the hint button, then time for the hinted step to play out.
constexpr const char* kHint = "tap 533 210\nwait 0.4\n";

// One copy of the game: the game screen on `level` of Relax, a hint at a time until solved.
struct Copy {
    // Counted from 1, while the pack and the record text are indexed from 0.
    int level;
    fs::path script, dump, errors;
    pid_t pid = -1;

    void start(const fs::path& settings) {
        std::ofstream out(script);
        out << "wait 0.5\n";
        // One hint for each of the level's fewest steps solves it, at one coin a hint. The test
        // reckons the coins spent from the same number.
        for (int i = 0; i < g_basicPack[level - 1].minSteps; ++i) out << kHint;
        out << "wait 1.5\ndump " << dump.string() << "\n";
        // Closed before the fork, so the whole script is on disk when the child reads it and no
        // buffered text is copied into the child.
        out.close();
        pid = ::fork();
        // The child must never return into the test framework. If the program cannot be started,
        // _exit() ends it with 127 without running the exit handlers it got from the test.
        if (pid == 0) {
            std::freopen(errors.c_str(), "w", stderr);
            const std::string bin = builtProgram("tools/headless/quilvane-headless"),
                              lv = std::to_string(level);
            ::execl(bin.c_str(), bin.c_str(), "--scene", "game", "--mode", "relax", "--level",
                    lv.c_str(), "--date", kDate, "--settings", settings.c_str(), script.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    int wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A copy ended by a signal gives -1, so it cannot pass for a clean exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

class TwoWindowsTest : public ::testing::Test {
protected:
    // The folder must be there before the tests put a store or a lock file into it.
    void SetUp() override { fs::create_directories(dir_ / "settings"); }
    ScratchFolder scratch_{"quilvane-launch"};
    const fs::path& dir_ = scratch_.path();
};

} // namespace

TEST_F(TwoWindowsTest, EveryPassAndEveryCoinOfBothCopiesIsInTheFile) {
    const fs::path settings = dir_ / "settings";
    {
        // Coins for every hint of the run, and today's bonus already taken.
        auto store = platform::openSettingsStore(settings.string());
        // The store goes out of scope with this block, before any copy starts.
        store->setInt("nCoin", 5000);
        store->setText("lastDay", kStoredDate);
    }
    int played = 0, waited = 0;
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        Copy copies[2];
        for (int i = 0; i < 2; ++i) {
            const std::string name = "copy" + std::to_string(i);
            // Round 0 plays levels 1 and 2, round 7 levels 15 and 16. No level comes up twice, so
            // a pass found in the record belongs to the round being checked.
            copies[i].level = 2 * round + i + 1;
            copies[i].script = dir_ / (name + ".txt");
            copies[i].dump = dir_ / (name + "-dump.txt");
            copies[i].errors = dir_ / (name + "-errors.txt");
            // A dump left from the round before could be taken for this round's result.
            fs::remove(copies[i].dump);
        }
        // The store lives only for this statement, so the test does not have it open while the
        // copies run.
        const int coinsBefore = platform::openSettingsStore(settings.string())->getInt("nCoin", -1);
        copies[0].start(settings);
        // Both are started before either is waited for; otherwise they would run one after the
        // other and never meet.
        copies[1].start(settings);
        int spent = 0;
        std::string solved;
        for (Copy& c : copies) {
            ASSERT_EQ(c.wait(), 0) << slurp(c.errors);
            const std::string tree = slurp(c.dump);
            // The text must match what the game shows letter for letter, or a solved level would
            // be counted as a copy that waited.
            if (tree.find("Exellent !!!") != std::string::npos) {
                ++played;
                spent += g_basicPack[c.level - 1].minSteps;
                // The space ends the number for the search below. The two levels of a round follow
                // each other, so neither can be mistaken for the end of the other.
                solved += std::to_string(c.level) + " ";
            } else {
                // It found the folder held: it said so, and whatever it shows now, it played
                // no level.
                ++waited;
                EXPECT_NE(slurp(c.errors).find("another copy of the game holds"), std::string::npos)
                    << tree;
            }
        }
        auto store = platform::openSettingsStore(settings.string());
        // The sum must be exact. If the copies solved levels of 3 and 4 steps, 5000 coins become
        // 4993; a copy writing back an old balance would leave more.
        EXPECT_EQ(store->getInt("nCoin", -1), coinsBefore - spent) << "solved: " << solved;
        const std::string rec = store->getText("recBasicPackRelax", "");
        for (const Copy& c : copies) {
            const bool passed = solved.find(std::to_string(c.level) + " ") != std::string::npos;
            ASSERT_GE(rec.size(), static_cast<std::size_t>(c.level));
            // This checks both ways: a solved level must have its '3', and the level of a copy
            // that waited must not.
            EXPECT_EQ(rec[c.level - 1] == '3', passed) << "level " << c.level << " in " << rec;
        }
    }
    // Started at once, they mostly meet; each way of meeting was tried.
    RecordProperty("played", played);
    // How often the copies meet depends on timing, so this count is recorded but not checked.
    RecordProperty("waited", waited);
    // If neither copy ever played, the checks above would have had no pass or coin to look for.
    EXPECT_GT(played, 0);
}

TEST_F(TwoWindowsTest, ACopyThatFindsTheFolderHeldPlaysNothingAndSaysSoInBothLanguages) {
    const fs::path settings = dir_ / "settings";
    const int other = ::open((settings / platform::kSettingsLockName).c_str(),
                             O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // The values go by the order of the fields: level, script, dump, errors. The pid keeps its -1
    // until start().
    Copy copy{1, dir_ / "copy.txt", dir_ / "copy-dump.txt", dir_ / "copy-errors.txt"};
    copy.start(settings);
    ASSERT_EQ(copy.wait(), 0) << slurp(copy.errors);
    ::close(other);
    const std::string tree = slurp(copy.dump);
    // The dump writes a line break as a backslash and an n, hence the doubled backslash here.
    EXPECT_NE(tree.find("The game is already open\\nin another window."), std::string::npos)
        << tree;
    EXPECT_NE(tree.find("ほかのウィンドウで"), std::string::npos) << tree;
    // The level's title must be missing as well, since the waiting text could otherwise stand over
    // a game in play.
    EXPECT_EQ(tree.find("Level 1"), std::string::npos) << tree;
    auto store = platform::openSettingsStore(settings.string());
    // The -1 is the fallback, so getting it back means that no coin count was ever stored.
    EXPECT_EQ(store->getInt("nCoin", -1), -1) << "no coins granted or spent";
    EXPECT_EQ(store->getText("recBasicPackRelax", "none"), "none");
}

TEST_F(TwoWindowsTest, EveryStartOfTheRunnerWaitsWhileAnotherCopyHoldsTheFolder) {
    const fs::path settings = dir_ / "settings";
    const int other = ::open((settings / platform::kSettingsLockName).c_str(),
                             O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const fs::path script = dir_ / "wait.txt", dump = dir_ / "dump.txt", errors = dir_ / "err.txt";
    std::ofstream(script) << "wait 1\ndump " << dump.string() << "\n";
    // Each scene is started directly, so a scene that skipped the check on the folder would show
    // here even if the title made it.
    for (const char* scene :
         {"title", "select", "game", "settings", "help", "puzzles", "editor", "code"}) {
        SCOPED_TRACE(scene);
        // Without this, a run that wrote no dump would be judged by the dump of the scene before.
        fs::remove(dump);
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen(errors.c_str(), "w", stderr);
            const std::string bin = builtProgram("tools/headless/quilvane-headless");
            ::execl(bin.c_str(), bin.c_str(), "--scene", scene, "--settings", settings.c_str(),
                    "--date", kDate, script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(errors);
        EXPECT_NE(slurp(dump).find("The game is already open\\nin another window."),
                  std::string::npos)
            << slurp(dump);
    }
    ::close(other);
    // Read once after all the starts: a single one that wrote coins or puzzles is enough to fail.
    auto store = platform::openSettingsStore(settings.string());
    EXPECT_EQ(store->getInt("nCoin", -1), -1) << "a waiting copy granted coins";
    EXPECT_EQ(store->getText("myPuzzles", "none"), "none");
}
