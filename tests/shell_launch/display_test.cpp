// The game started where there is no display, and with the headless drivers the tests and the
// install check use: it says plainly that there is no display, and a window nobody saw leaves
// no place or size for the next launch.
#include "platform/store/settings_store.h"
#include "tests/shell_launch/programs.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/time_scale.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Starts the game with exactly `env`; sends SIGTERM (a quit request, as the desktop sends) once
// `upWhen` exists (the game is running then, whatever the machine's load) or after `limit`,
// unless it has ended. The exit status, or -1 if it never ended.
int runGame(const std::vector<std::string>& env, const fs::path& upWhen,
            std::chrono::milliseconds limit, const fs::path& errors) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        std::freopen(errors.c_str(), "w", stderr);
        const std::string bin = builtProgram("shell/quilvane");
        ::execle(bin.c_str(), bin.c_str(), static_cast<char*>(nullptr), envp.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + scaledTime(limit);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline || fs::exists(upWhen)) {
            ::kill(pid, SIGTERM);
            for (int i = 0; i < 300 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(100ms);
            if (::waitpid(pid, &status, WNOHANG) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return -1;
            }
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DisplayTest : public ::testing::Test {
protected:
    // Names no display and no video driver; each test appends its own. Both home paths lie in the
    // scratch folder, keeping the user's real settings out of it.
    std::vector<std::string> baseEnv() const {
        return {"HOME=" + dir_.string(), "XDG_DATA_HOME=" + (dir_ / "data").string(),
                "PATH=/usr/bin:/bin", "SDL_AUDIODRIVER=dummy"};
    }
    ScratchFolder scratch_{"quilvane-launch"};
    // Must stay below `scratch_`: members are initialised in declaration order.
    const fs::path& dir_ = scratch_.path();
};

} // namespace

TEST_F(DisplayTest, WithNoDisplayTheGameSaysSoInOneLineAndEndsAtOnce) {
    const fs::path errors = dir_ / "errors.txt";
    for (const char* empty : {"", "DISPLAY=", "WAYLAND_DISPLAY="}) {
        SCOPED_TRACE(empty);
        std::vector<std::string> env = baseEnv();
        if (*empty) env.push_back(empty);
        const auto started = std::chrono::steady_clock::now();
        const int status = runGame(env, dir_ / "data" / "quilvane", 20s, errors);
        EXPECT_NE(status, 0);
        EXPECT_NE(status, -1) << "it ran on with no display until it was ended";
        EXPECT_LT(std::chrono::steady_clock::now() - started, scaledTime(10s));
        const std::string said = slurp(errors);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("DISPLAY"), std::string::npos) << said;
        EXPECT_NE(said.find("WAYLAND_DISPLAY"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(dir_ / "data" / "quilvane")) << "it touched the settings";
    }
}

TEST_F(DisplayTest, TheHeadlessDriversRunWhenAskedForAndStoreNoWindow) {
    for (const char* driver : {"dummy", "offscreen"}) {
        SCOPED_TRACE(driver);
        fs::remove_all(dir_ / "data");
        std::vector<std::string> env = baseEnv();
        env.push_back(std::string("SDL_VIDEODRIVER=") + driver);
        const fs::path errors = dir_ / "errors.txt";
        // The title has opened the store by the time its file is there.
        const fs::path settings = dir_ / "data" / "quilvane" / "settings.sqlite3";
        ASSERT_EQ(runGame(env, settings, 60s, errors), 0) << slurp(errors);
        auto store = platform::openSettingsStore((dir_ / "data" / "quilvane").string());
        EXPECT_NE(store->getInt("nCoin", -1), -1) << "the title opened";
        for (const char* key : {"window.width", "window.height", "window.x", "window.y"})
            EXPECT_EQ(store->getInt(key, -12345), -12345) << key;
    }
}
