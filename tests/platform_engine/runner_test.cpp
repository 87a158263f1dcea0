// The quilvane-headless program end to end: it plays the showcase from a script file.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Starts the headless program through the shell and judges it from outside, by its exit status,
// its error output and the files its script writes. A test writes a script into dir_, run or
// runWithin plays it, and slurp reads back the dumps and messages. The statuses expected are 0 for
// a script played through, 2 for input refused and 1 for output that could not be written. The
// program is looked for under QUILVANE_BINARY_DIR, or under the current folder when that is unset.
std::string runner() {
    const char* bin = std::getenv("QUILVANE_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/tools/headless/quilvane-headless";
}

// The arguments reach the shell unquoted, so paths in them must hold no spaces or shell
// characters. Each run truncates `errors`, which then holds the messages of the latest run alone.
int run(const std::string& args, const fs::path& errors) {
    int status = std::system((runner() + " " + args + " 2>" + errors.string()).c_str());
    // std::system returns a wait status, not an exit code, so it has to be unpacked; -1 stands for
    // a shell that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string. A search for expected text then fails as it
// should, but a check that text is absent would pass.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("quilvane-runner-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(RunnerTest, PlaysTheShowcaseThroughAPushAndAPop) {
    // Paths go in through string(), because streaming an fs::path would put quotes round it. The
    // temporary stream closes at the end of the statement, so the script is complete on disk
    // before the run.
    std::ofstream(dir_ / "script.txt") << "dump " << (dir_ / "first.txt").string() << "\n"
                                       << "tap 220 520\n"
                                       << "wait 1.2\n"
                                       << "dump " << (dir_ / "pushed.txt").string() << "\n"
                                       << "shot " << (dir_ / "pushed.png").string() << "\n"
                                       << "key back\n"
                                       << "dump " << (dir_ / "back.txt").string() << "\n";
    // ASSERT, as the dumps mean nothing after a failed run; the program's own messages are printed
    // with the failure.
    ASSERT_EQ(run("--scene showcase --date 2015-07-04 " + (dir_ / "script.txt").string(),
                  dir_ / "err.txt"),
              0)
        << slurp(dir_ / "err.txt");
    EXPECT_NE(slurp(dir_ / "first.txt").find("\"Engine showcase\""), std::string::npos);
    EXPECT_NE(slurp(dir_ / "pushed.txt").find("Pushed with a flip"), std::string::npos);
    // A size well above an empty file's; file_size throws when the picture is missing, which also
    // fails the test.
    EXPECT_TRUE(fs::file_size(dir_ / "pushed.png") > 1000);
    EXPECT_NE(slurp(dir_ / "back.txt").find("\"Engine showcase\""), std::string::npos);
}

TEST_F(RunnerTest, TheGamesStartsServeItsAdUnitsAsALaunchDoes) {
    std::ofstream(dir_ / "script.txt") << "wait 2\n"
                                       << "dump " << (dir_ / "game.txt").string() << "\n";
    // The settings are kept under dir_, so TearDown removes them with the rest.
    ASSERT_EQ(run("--scene game --mode relax --level 1 --settings " + (dir_ / "store").string() +
                      " " + (dir_ / "script.txt").string(),
                  dir_ / "err.txt"),
              0)
        << slurp(dir_ / "err.txt");
    const std::string tree = slurp(dir_ / "game.txt");
    EXPECT_NE(tree.find("\"Level 1\""), std::string::npos);
    EXPECT_NE(tree.find("\"Test ad\""), std::string::npos) << "the banner shows once loaded";
}

TEST_F(RunnerTest, PlaysTheShowcasesTestAdsAboveItsScreen) {
    std::ofstream(dir_ / "script.txt") << "wait 1.5\n"
                                       << "dump " << (dir_ / "loaded.txt").string() << "\n"
                                       << "tap 580 520\n" // the interstitial
                                       << "key back\n"    // kept from the screen under it
                                       << "dump " << (dir_ / "shown.txt").string() << "\n"
                                       << "tap 735 1315\n" // its close button
                                       << "dump " << (dir_ / "closed.txt").string() << "\n";
    ASSERT_EQ(run("--scene showcase " + (dir_ / "script.txt").string(), dir_ / "err.txt"), 0)
        << slurp(dir_ / "err.txt");
    EXPECT_NE(slurp(dir_ / "loaded.txt").find("\"Test ad\""), std::string::npos)
        << "the banner shows once loaded";
    EXPECT_NE(slurp(dir_ / "shown.txt").find("\"Interstitial ad\""), std::string::npos);
    EXPECT_NE(slurp(dir_ / "shown.txt").find("\"Engine showcase\""), std::string::npos)
        << "the back key under the ad ended the run";
    // This alone would also pass if the dump were missing; the next check, for text that must be
    // there, rules that out.
    EXPECT_EQ(slurp(dir_ / "closed.txt").find("\"Interstitial ad\""), std::string::npos);
    EXPECT_NE(slurp(dir_ / "closed.txt").find("\"Ad closed\""), std::string::npos);
}

TEST_F(RunnerTest, RefusesWhatItCannotRead) {
    // The first line is valid and the second is not, so the message has to carry the right line
    // number.
    std::ofstream(dir_ / "bad.txt") << "tap 1 2\nfly 3 4\n";
    EXPECT_EQ(run((dir_ / "bad.txt").string(), dir_ / "err.txt"), 2);
    EXPECT_NE(slurp(dir_ / "err.txt").find("line 2"), std::string::npos);
    EXPECT_EQ(run("--scene nothing-by-this-name " + (dir_ / "bad.txt").string(), dir_ / "err.txt"),
              2);
    EXPECT_EQ(run("--date yesterday", dir_ / "err.txt"), 2);
    // An empty script has nothing to refuse, which leaves the scene's name as the cause; the
    // earlier run with bad.txt had two faults and could not tell them apart.
    std::ofstream(dir_ / "empty.txt") << "";
    EXPECT_EQ(
        run("--scene nothing-by-this-name " + (dir_ / "empty.txt").string(), dir_ / "err.txt"), 2);
    EXPECT_NE(slurp(dir_ / "err.txt").find("no scene named"), std::string::npos);
}

TEST_F(RunnerTest, SaysNoWhenItCannotDoWhatTheScriptAsks) {
    struct Case {
        const char* name;
        std::string script; // a file written under dir_, or a path as it is
        bool asFile;
        int status;
        const char* says;
    };
    // Status 2 is for a script that cannot be accepted, 1 for one that was accepted but whose
    // output failed. 99999999999 is beyond a 32-bit integer. /dev/full opens normally and fails on
    // writing, so an error is found there only if the write itself is checked.
    const Case cases[] = {
        {"a folder for a script", dir_.string(), false, 2, "folder"},
        {"a drag count that is a word", "drag 100 100 200 200 abc\n", true, 2, "line 1"},
        {"a drag count that overflows", "drag 1 2 3 4 99999999999\n", true, 2, "line 1"},
        {"a frame count that overflows", "tap 1 2\nframes 99999999999\n", true, 2, "line 2"},
        {"a shot to a full disk", "shot /dev/full\n", true, 1, "cannot write /dev/full"},
        {"a dump to a full disk", "frames 1\ndump /dev/full\n", true, 1, "line 2: cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.script;
        if (c.asFile) {
            path = (dir_ / "case.txt").string();
            // Truncates the file of the case before, and closes it before the run.
            std::ofstream(path) << c.script;
        }
        EXPECT_EQ(run("--scene showcase " + path, dir_ / "err.txt"), c.status);
        EXPECT_NE(slurp(dir_ / "err.txt").find(c.says), std::string::npos)
            << slurp(dir_ / "err.txt");
    }
}

TEST_F(RunnerTest, RefusesAWindowLargerThanItDrawsNamingTheLimit) {
    std::ofstream(dir_ / "frames.txt") << "frames 2\n";
    const std::string script = (dir_ / "frames.txt").string();
    // 2801x100 and 100x2801 are one pixel over on a single side. 2000x2500 passes both sides but
    // has 5000000 pixels, over the total of 4480000.
    for (const char* window : {"8192x8192", "2801x100", "100x2801", "2000x2500"}) {
        SCOPED_TRACE(window);
        EXPECT_EQ(run(std::string("--scene showcase --window ") + window + " " + script,
                      dir_ / "err.txt"),
                  2);
        EXPECT_NE(slurp(dir_ / "err.txt").find("at most 2800 pixels a side and 4480000 in all"),
                  std::string::npos)
            << slurp(dir_ / "err.txt");
    }
    // 1600 x 2800 is exactly 4480000 with one side at 2800, so both limits are inclusive.
    EXPECT_EQ(run("--scene showcase --window 1600x2800 " + script, dir_ / "err.txt"), 0)
        << slurp(dir_ / "err.txt");
}

namespace {

// Runs `command` with the shell, the whole pipeline held to `megabytes` of address space.
// The status as the shell gives it, and the signal that ended the last command, if any.
struct Limited {
    // Stays -1 when the shell itself is ended by a signal, as there is no exit status then.
    int status = -1;
    int signal = 0;
};
Limited runWithin(long megabytes, const std::string& command) {
    pid_t child = ::fork();
    // The limit is set in the child, so the test process keeps its own memory. It is inherited
    // through exec and fork and counts for each process of the pipeline separately. If exec fails,
    // _exit ends the child at once, so it does not go on running tests as a second copy.
    if (child == 0) {
        // Shifting by 20 turns megabytes into bytes: 400 becomes 419430400. The soft and hard
        // limits are equal, so an unprivileged child cannot raise its own.
        rlimit limit{static_cast<rlim_t>(megabytes) << 20, static_cast<rlim_t>(megabytes) << 20};
        ::setrlimit(RLIMIT_AS, &limit);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Limited out;
    // A signal shows in one of two ways: directly, if the shell replaced itself with the command,
    // or as an exit status above 128. An abort reported as 134 gives signal 6, with status left at
    // 134.
    if (WIFSIGNALED(status)) {
        out.signal = WTERMSIG(status);
    } else {
        out.status = WEXITSTATUS(status);
        // The shell reports a command it lost to a signal as 128 + the signal.
        if (out.status > 128) out.signal = out.status - 128;
    }
    return out;
}

} // namespace

TEST_F(RunnerTest, AScriptLargerThanAScriptMayBeIsRefusedBeforeItFillsTheMemory) {
    // Just over the limit from a file, and 100 MB through standard input under a memory limit
    // that reading it whole would break.
    {
        // The block closes the file, and so flushes it, before the run reads it.
        std::ofstream big(dir_ / "big.txt");
        const std::string line = "frames 0\n";
        // 1048576 / 9 is 116508, and `<=` writes one line more: 116509 lines make 1048581 bytes,
        // five over the limit.
        for (std::size_t n = 0; n <= (1u << 20) / line.size(); ++n) big << line;
    }
    EXPECT_EQ(run("--scene showcase " + (dir_ / "big.txt").string(), dir_ / "err.txt"), 2);
    EXPECT_NE(slurp(dir_ / "err.txt").find("is larger than a script may be (1048576 bytes)"),
              std::string::npos)
        << slurp(dir_ / "err.txt");

    // The "-" makes standard input the script. The shell returns the status of the pipeline's last
    // command, the runner, so `yes` being cut off by a closed pipe does not count.
    const Limited piped =
        runWithin(400, "yes 'frames 0' | head -c 100000000 | " + runner() +
                           " --scene showcase - 2>" + (dir_ / "err.txt").string());
    EXPECT_EQ(piped.signal, 0) << slurp(dir_ / "err.txt");
    EXPECT_EQ(piped.status, 2);
    EXPECT_NE(slurp(dir_ / "err.txt").find("standard input is larger than a script may be"),
              std::string::npos)
        << slurp(dir_ / "err.txt");
}

TEST_F(RunnerTest, RunningOutOfMemoryEndsWithAMessageAndAStatusNeverAnAbort) {
    // From too little to start at all to enough to play: on the way each start-up step runs
    // out in turn (libraries, threads, the script's steps, fonts, images, frames). Where the
    // step is SDL's own software renderer, it may crash on a failed allocation of its own
    // (a segmentation fault, not ours to mend); an abort is an exception nobody caught.
    std::ofstream(dir_ / "play.txt") << "wait 1\ntap 400 872\nwait 1.2\n";
    // 21 runs, from 48 to 128 MB in steps of 4. No particular run is required to succeed, since
    // where each step runs out depends on the machine.
    for (long megabytes = 48; megabytes <= 128; megabytes += 4) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const Limited r = runWithin(
            megabytes, runner() + " --settings " + (dir_ / "store").string() + " " +
                           (dir_ / "play.txt").string() + " 2>" + (dir_ / "err.txt").string());
        EXPECT_NE(r.signal, SIGABRT) << slurp(dir_ / "err.txt");
        // A run ended by a signal had no chance to explain itself and a successful one has nothing
        // to explain, so a message is asked of the remaining failures.
        if (r.signal == 0 && r.status != 0) {
            EXPECT_FALSE(slurp(dir_ / "err.txt").empty()) << "a failure without a word";
        }
    }
}
