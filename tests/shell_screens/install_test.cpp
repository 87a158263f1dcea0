// The installed game: `cmake --install` into a scratch prefix, then the installed program
// launched with no display, from where it was installed and from a moved copy of the tree.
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

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program for a moment, then ends it as the desktop does (SIGTERM becomes a quit
// request); returns its exit status, or -1 if it did not end by itself.
int launchAndQuit(const fs::path& program, const fs::path& data, const fs::path& errors) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        freopen(errors.c_str(), "w", stderr);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

TEST(Install, PutsTheGameUnderThePrefixAndTheInstalledGameFindsItsAssets) {
    const char* binary = std::getenv("QUILVANE_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    const fs::path scratch =
        fs::temp_directory_path() / ("quilvane-install-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    const fs::path prefix = scratch / "prefix";
    const std::string install = "cmake --install " + std::string(binary) + " --prefix " +
                                prefix.string() + " > " + (scratch / "install.txt").string();
    fs::create_directories(scratch);
    ASSERT_EQ(std::system(install.c_str()), 0) << slurp(scratch / "install.txt");

    for (const char* file : {"bin/quilvane", "share/quilvane/assets/fonts/sp-setofont.ttf",
                             "share/quilvane/assets/fonts/sp-setofont.LICENSE.txt",
                             "share/quilvane/assets/images/girl-color.png",
                             "share/quilvane/assets/sound/nodoka-na-nichiyoubi.mp3",
                             "share/applications/org.quilvane.Quilvane.desktop",
                             "share/icons/hicolor/scalable/apps/org.quilvane.Quilvane.svg",
                             "share/metainfo/org.quilvane.Quilvane.metainfo.xml"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }

    // Where it was installed, and after the whole tree has moved.
    const fs::path moved = scratch / "elsewhere";
    for (const fs::path& root : {prefix, moved}) {
        if (root == moved) fs::rename(prefix, moved);
        const fs::path errors = scratch / "errors.txt";
        EXPECT_EQ(launchAndQuit(root / "bin/quilvane", scratch / "data", errors), 0);
        const std::string log = slurp(errors);
        EXPECT_NE(log.find("assets in " + (root / "share/quilvane/assets").string()),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    }
    EXPECT_TRUE(fs::exists(scratch / "data/quilvane/settings.sqlite3"));
    fs::remove_all(scratch);
}

} // namespace
