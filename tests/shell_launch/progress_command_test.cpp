// `quilvane --export` and `--import` from the command line, run as a script would: the exit
// status says whether it worked, and a file that cannot be a progress text changes nothing.
#include "levels/level_pack.h"
#include "levels/progress_merge.h"
#include "levels/saved_puzzles.h"
#include "levels/store_keys.h"
#include "platform/store/settings_folder_claim.h"
#include "platform/store/settings_store.h"
#include "tests/shell_launch/programs.h"
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What one run of the program left behind; the status is -1 if the shell did not exit normally.
struct Outcome {
    int status;
    std::string out, err;
};

class ProgressCommand : public ::testing::Test {
protected:
    // The settings folder of a data home of the scratch folder.
    std::string storeFolder(const std::string& home) const {
        return (scratch_.path() / home / "quilvane").string();
    }

    // The game as a script runs it, on the data home `home`, standard input from `input`.
    Outcome quilvane(const std::string& home, const std::string& args,
                 const std::string& input = "/dev/null") {
        // Both files are overwritten by the next run, so their text is read into the Outcome
        // before returning. The command starts from an empty environment, which keeps the user's
        // own settings and display out of the test. Arguments go to the shell unquoted, so paths
        // in them must hold no spaces.
        const fs::path out = scratch_.path() / "out", err = scratch_.path() / "err";
        // A FIFO that blocked the game would hang the test: timeout ends it with 124.
        const std::string cmd = "env -i HOME=" + scratch_.str() +
                                " XDG_DATA_HOME=" + (scratch_.path() / home).string() +
                                " timeout 30 " + builtProgram("shell/quilvane") + " " + args +
                                " < " + input + " > " + out.string() + " 2> " + err.string();
        const int raw = std::system(cmd.c_str());
        // system() gives a wait status, not an exit code. The shell passes on the code of timeout,
        // which passes on the game's own unless time ran out.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }

    // What the store of `home` exports now.
    std::string exported(const std::string& home) {
        // Reads the store inside the test process, without starting the game, then unsets it
        // again. The tests compare stores by this text.
        platform::useSettingsFolder(storeFolder(home));
        const std::string text = exportProgress();
        platform::useSettingsStore(nullptr);
        return text;
    }

    // Writes progress of several kinds, so that an export which dropped one of them would not give
    // the same text after an import. The altered file below is made by finding these 40 coins in
    // the text.
    void fill(const std::string& home) {
        platform::useSettingsFolder(storeFolder(home));
        platform::SettingsStore& s = platform::settingsStore();
        s.setText(key::kRecRelax, "3321=---");
        s.setText(key::kStepRecRelax, "9,12,10,");
        s.setInt(key::kCoins, 40);
        s.setInt(key::kLanguageJapanese, 1);
        Board b;
        loadQuestion(b, 70);
        savePuzzle(b, g_basicPack[70].minSteps);
        platform::useSettingsStore(nullptr);
    }

    std::string file(const std::string& name) const { return (scratch_.path() / name).string(); }

    // The test framework builds a new fixture for each test, so the homes start out empty every
    // time.
    ScratchFolder scratch_{"quilvane-progress-command"};
};

TEST_F(ProgressCommand, ExportToAFileAndToStandardOutputThenImportFromEach) {
    fill("phone");
    const std::string text = exported("phone");
    const Outcome toFile = quilvane("phone", "--export " + file("progress.txt"));
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(slurp(file("progress.txt")), text);
    const Outcome toOut = quilvane("phone", "--export -");
    EXPECT_EQ(toOut.status, 0) << toOut.err;
    EXPECT_EQ(toOut.out, text);

    // The laptop has no store yet, so the import alone must account for all that its export then
    // shows.
    const Outcome fromFile = quilvane("laptop", "--import " + file("progress.txt"));
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_NE(fromFile.out.find("Merged."), std::string::npos) << fromFile.out;
    EXPECT_EQ(exported("laptop"), text);
    // Here the file comes in through standard input. Merging the same progress a second time must
    // leave the store as it was.
    const Outcome again = quilvane("laptop", "--import -", file("progress.txt"));
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("Nothing to change"), std::string::npos) << again.out;
    EXPECT_EQ(exported("laptop"), text);
}

TEST_F(ProgressCommand, WhatIsNoProgressTextFailsWithAReasonAndChangesNothing) {
    fill("phone");
    const std::string text = exported("phone");
    fill("laptop");
    platform::useSettingsFolder(storeFolder("laptop"));
    // With equal progress on both sides, an import that went through by mistake might change
    // nothing and pass unnoticed. Having 3 coins against 40 makes the two stores differ.
    platform::settingsStore().setInt(key::kCoins, 3);
    platform::useSettingsStore(nullptr);
    const std::string before = exported("laptop");

    std::string changed = text;
    // Six characters on from the match, past "coins ", stands the 4, so 40 becomes 90. The text
    // keeps its length and form, and only the value is altered.
    changed[text.find("coins 40") + 6] = '9';
    std::ofstream(file("changed.txt")) << changed;
    std::ofstream(file("short.txt")) << text.substr(0, text.size() - 20);
    std::ofstream(file("newer.txt")) << "quilvane-progress 7\ncheck 00000000\n";
    std::ofstream(file("other.txt")) << "{\"save\": 1}\n";
    // 10 shifted left by 20 is 10485760 characters.
    std::ofstream(file("huge.txt")) << std::string(10 << 20, '3');
    fs::create_directory(file("folder"));
    // Nothing ever writes to this FIFO, so a plain open for reading would wait for ever.
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    std::ofstream(file("locked.txt")) << text;
    ::chmod(file("locked.txt").c_str(), 0);
    // A file to import and a piece of the reason expected on the error output.
    struct Bad {
        const char* path;
        const char* says;
    };
    std::vector<Bad> bad = {
        {"changed.txt", "changed"}, {"short.txt", "missing"},
        {"newer.txt", "newer"},     {"other.txt", "not a Quilvane"},
        {"huge.txt", "too large"},  {"folder", "a folder"},
        {"fifo", "a FIFO"},         {"absent.txt", "no such file"},
    };
    // Root reads a file whatever its mode.
    if (::geteuid() != 0) bad.push_back({"locked.txt", "cannot be read"});
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.path);
        const Outcome r = quilvane("laptop", std::string("--import ") + file(b.path));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
        // Compared after each file, so a change is reported under the name of the file that caused
        // it.
        EXPECT_EQ(exported("laptop"), before);
    }
    // The size limit has to hold for standard input as well, where no path is given.
    const Outcome huge = quilvane("laptop", "--import -", file("huge.txt"));
    EXPECT_EQ(huge.status, 1) << huge.err;
    const Outcome usage = quilvane("laptop", "--import");
    // A command line that is incomplete gives 2, a command that was understood but failed gives 1.
    EXPECT_EQ(usage.status, 2);
    const Outcome toFolder = quilvane("laptop", "--export " + file("folder"));
    EXPECT_EQ(toFolder.status, 1);
    EXPECT_TRUE(fs::is_directory(file("folder")));
    EXPECT_EQ(exported("laptop"), before);
}

TEST_F(ProgressCommand, AnImportWaitsForNoGameAndRefusesWhileOneHoldsTheFolder) {
    fill("phone");
    ASSERT_EQ(quilvane("phone", "--export " + file("progress.txt")).status, 0);
    // Opening the lock file with O_CREAT makes the file but not the folders above it, and no game
    // has run here yet.
    fs::create_directories(storeFolder("laptop"));
    const std::string lockPath = storeFolder("laptop") + "/" + platform::kSettingsLockName;
    // Without O_CLOEXEC the started game would inherit this descriptor, and the lock would outlive
    // the close below for as long as that program ran.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const std::string before = exported("laptop");
    const Outcome held = quilvane("laptop", "--import " + file("progress.txt"));
    EXPECT_EQ(held.status, 1);
    EXPECT_NE(held.err.find("the game is open"), std::string::npos) << held.err;
    EXPECT_EQ(exported("laptop"), before);
    ::close(fd);
    // The same command now succeeds, which shows that the held lock was what stopped it.
    EXPECT_EQ(quilvane("laptop", "--import " + file("progress.txt")).status, 0);
    EXPECT_EQ(exported("laptop"), exported("phone"));
}

} // namespace
