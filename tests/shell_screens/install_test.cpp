// The installed game: `cmake --install` into a scratch prefix, then the installed program
// launched with no display, from where it was installed and from a moved copy of the tree.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of this test's own, removed however the test ends.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "quilvane-install-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        if (!path.empty()) fs::remove_all(path);
    }
};

struct Launch {
    fs::path data;
    fs::path output; // standard output and standard error, each to a file of its own
    bool debugLog = true;
    bool dummyAudio = true;
    // With the machine's own sound drivers: a home and runtime folder here, empty, so that no
    // sound server of the machine's answers and what the sound library keeps goes with them.
    fs::path soundHome;
};

// Runs the program for a moment, then ends it as the desktop does (SIGTERM becomes a quit
// request); returns its exit status, or -1 if it did not end by itself.
int launchAndQuit(const fs::path& program, const Launch& launch) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (launch.dummyAudio) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
            setenv("HOME", (launch.soundHome / "home").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (launch.soundHome / "runtime").c_str(), 1);
            // A sound client finding no server would start one of its own, which would outlive
            // the test.
            setenv("PULSE_CLIENTCONFIG", (launch.soundHome / "client.conf").c_str(), 1);
        }
        setenv("XDG_DATA_HOME", launch.data.c_str(), 1);
        if (launch.debugLog)
            setenv("QUILVANE_DEBUG_LOG", "1", 1);
        else
            unsetenv("QUILVANE_DEBUG_LOG");
        freopen((launch.output.string() + ".out").c_str(), "w", stdout);
        freopen((launch.output.string() + ".err").c_str(), "w", stderr);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Ended once it is up: the title screen has written the settings file of a fresh data
    // folder (a loaded machine may take far longer than the usual second to get there).
    const fs::path settings = launch.data / "quilvane/settings.sqlite3";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (int i = 0; i < 200 && !fs::exists(settings); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, SIGTERM);
    // A loaded machine (tests run side by side) may take a while to end it.
    for (int i = 0; i < 300; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Every installed file, one a line, relative to the prefix: a file the build leaves in the
// resource root by accident (a generator's own files) shows up here.
std::string installedFiles(const fs::path& prefix) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(prefix))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), prefix).string());
    std::sort(files.begin(), files.end());
    std::string text;
    for (const std::string& file : files) text += file + "\n";
    return text;
}

TEST(Install, PutsExactlyTheGameUnderThePrefixAndTheInstalledGameFindsItsAssets) {
    const char* binary = std::getenv("QUILVANE_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const fs::path& scratch = folder.path;
    const fs::path prefix = scratch / "prefix";
    const std::string install = "cmake --install " + std::string(binary) + " --prefix " +
                                prefix.string() + " > " + (scratch / "install.txt").string();
    ASSERT_EQ(std::system(install.c_str()), 0) << slurp(scratch / "install.txt");

    EXPECT_EQ(installedFiles(prefix), slurp(QUILVANE_INSTALLED_FILES))
        << "the installed tree differs from " << QUILVANE_INSTALLED_FILES;

    // The AppStream file as installed, and as a build that names where its shots are published.
    for (const fs::path& metainfo : {prefix / "share/metainfo/org.quilvane.Quilvane.metainfo.xml",
                                     fs::path(QUILVANE_METAINFO_WITH_SHOTS)}) {
        const std::string validate = "appstreamcli validate --no-net " + metainfo.string() + " > " +
                                     (scratch / "validate.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(validate.c_str()), 0) << slurp(scratch / "validate.txt");
    }
    EXPECT_NE(slurp(QUILVANE_METAINFO_WITH_SHOTS).find("<screenshot type=\"default\">"),
              std::string::npos);

    // Where it was installed, and after the whole tree has moved.
    const fs::path moved = scratch / "elsewhere";
    for (const fs::path& root : {prefix, moved}) {
        if (root == moved) fs::rename(prefix, moved);
        const fs::path data = scratch / (root == moved ? "data-moved" : "data");
        EXPECT_EQ(launchAndQuit(root / "bin/quilvane", {data, scratch / "run", true, true, {}}), 0);
        EXPECT_TRUE(fs::exists(data / "quilvane/settings.sqlite3"));
        const std::string log = slurp(scratch / "run.err");
        EXPECT_NE(log.find("assets in " + (root / "share/quilvane/assets").string()),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    }
}

// A player's terminal: nothing on standard output, and on standard error at most the one
// line that says the game runs silently (the machine may have no sound card: ALSA's own
// lines and the display libraries' chatter go to the debug log). The switch brings the
// debug log back.
TEST(Install, TheGameSaysOnlyWhatThePlayerCanActOnUnlessTheDebugLogIsAskedFor) {
    const char* binary = std::getenv("QUILVANE_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const fs::path program = fs::path(binary) / "shell/quilvane";
    const fs::path sound = folder.path / "sound";
    fs::create_directories(sound / "home");
    fs::create_directory(sound / "runtime");
    fs::permissions(sound / "runtime", fs::perms::owner_all);
    std::ofstream(sound / "client.conf") << "autospawn = no\n";

    Launch quiet{folder.path / "data", folder.path / "quiet", false, false, sound};
    EXPECT_EQ(launchAndQuit(program, quiet), 0);
    EXPECT_EQ(slurp(folder.path / "quiet.out"), "");
    const std::string errors = slurp(folder.path / "quiet.err");
    const std::string silent = "; the game runs silently\n";
    const bool noDevice = errors.rfind("audio: no audio device (", 0) == 0 &&
                          errors.find('\n') == errors.size() - 1 && errors.size() > silent.size() &&
                          errors.compare(errors.size() - silent.size(), silent.size(), silent) == 0;
    EXPECT_TRUE(errors.empty() || noDevice) << errors;

    Launch verbose{folder.path / "data-verbose", folder.path / "verbose", true, false, sound};
    EXPECT_EQ(launchAndQuit(program, verbose), 0);
    EXPECT_EQ(slurp(folder.path / "verbose.out"), "");
    EXPECT_NE(slurp(folder.path / "verbose.err").find("main: startGameApp creates the application"),
              std::string::npos);
}

} // namespace
