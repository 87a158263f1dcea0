#include "platform/store/settings_store.h"
#include "tests/game_soak/kill_play.h"
#include "tests/game_soak/saved_values.h"
#include "tests/game_soak/soak_device.h"
#include "tests/support/scratch_folder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Reads the child's lines as they come; `stopAt` ends the read early once a "begin" of that
// action arrives (empty: never). Gives up after `limit`.
struct ChildLines {
    int fd;
    std::string partial;
    std::string lastAck;
    std::string pending; // the action begun and not yet acknowledged
    std::map<std::string, int> begun;

    void take(const std::string& line) {
        if (line.rfind("begin ", 0) == 0) {
            pending = line.substr(6);
        } else if (line.rfind("ack ", 0) == 0) {
            lastAck = line.substr(4);
            pending.clear();
        }
    }

    // True when `stopAt` was begun.
    bool read(const std::string& stopAt, Clock::time_point until) {
        char buf[8192];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return false;
            partial.append(buf, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = partial.find('\n')) != std::string::npos;) {
                const std::string line = partial.substr(0, nl);
                partial.erase(0, nl + 1);
                take(line);
                if (!stopAt.empty() && line == "begin " + stopAt) {
                    ++begun[stopAt];
                    return true;
                }
            }
        }
    }

    // What was written before the kill and is still in the pipe.
    void drain() {
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        char buf[8192];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) partial.append(buf, std::size_t(n));
        for (std::size_t nl; (nl = partial.find('\n')) != std::string::npos;) {
            take(partial.substr(0, nl));
            partial.erase(0, nl + 1);
        }
        // A line cut short by the kill never counts.
        partial.clear();
    }
};

// The game played headless in a child process and killed with SIGKILL at random moments,
// many of them inside a write: after each kill the store opens and holds every value the
// game acknowledged, or what the step under way may leave, never half of it.
// Four devices of their own, which the test runner plays side by side.
class KillMidPlay : public ::testing::TestWithParam<int> {};

TEST_P(KillMidPlay, EveryAcknowledgedValueSurvivesAndNothingIsHalfWritten) {
    const ScratchFolder scratch("quilvane-kill");
    const std::string folder = scratch.str();
    const unsigned seed = std::random_device{}();
    std::printf("kill seed %u\n", seed);
    std::mt19937 rng(seed);
    const int kills = 60;
    const char* targets[] = {"hint",   "solve",  "unlock", "setting",      "reset",      "reward",
                             "launch", "import", "daily",  "daily opened", "daily left", ""};
    const int lastTarget = static_cast<int>(std::size(targets)) - 1;
    std::string acked; // the saved values last acknowledged, encoded
    std::map<std::string, int> killedDuring;
    int checked = 0;
    for (int k = 0; k < kills; ++k) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            soak::playUntilKilled(folder, seed + static_cast<unsigned>(k), k / 3, fds[1]);
        }
        ::close(fds[1]);
        ChildLines lines{fds[0], {}, acked, {}, {}};
        const std::string target = targets[std::uniform_int_distribution<int>(0, lastTarget)(rng)];
        const auto deadline = Clock::now() + std::chrono::milliseconds(1500);
        if (target.empty()) {
            lines.read("", Clock::now() + std::chrono::milliseconds(
                                              std::uniform_int_distribution<int>(5, 400)(rng)));
        } else if (lines.read(target, deadline)) {
            // Inside the step's writes, or just after them.
            ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 2500)(rng)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        lines.drain();
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        if (!lines.pending.empty()) ++killedDuring[lines.pending];

        auto store = platform::openSettingsStore(folder);
        ASSERT_TRUE(store);
        platform::useSettingsStore(std::move(store));
        const soak::SavedValues now = soak::readSavedValues();
        soak::SavedValues before;
        if (!lines.lastAck.empty()) {
            ASSERT_TRUE(soak::decode(lines.lastAck, before)) << lines.lastAck;
            const std::string fault =
                soak::killFault(before, lines.pending.empty() ? "nothing" : lines.pending, now);
            ASSERT_EQ(fault, "") << "kill " << k + 1 << " during '" << lines.pending
                                 << "'\nacknowledged: " << lines.lastAck
                                 << "\nin the store:  " << soak::encode(now);
            ++checked;
        }
        acked = soak::encode(now);
        platform::useSettingsStore(nullptr);
    }
    std::string during;
    for (const auto& [action, n] : killedDuring) during += " " + action + "=" + std::to_string(n);
    std::printf("kills: %d, checked: %d, killed inside a step:%s\n", kills, checked,
                during.c_str());
    EXPECT_GE(checked, kills - 5);
}

INSTANTIATE_TEST_SUITE_P(Devices, KillMidPlay, ::testing::Range(0, 4));

} // namespace
