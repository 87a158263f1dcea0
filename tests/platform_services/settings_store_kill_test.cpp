#include "log_capture.h"
#include "platform/store/settings_store.h"
#include "tests/support/scratch_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Values of many sizes and every byte, so that kills land inside writes of several pages.
std::string payload(int i) {
    std::string s(static_cast<size_t>((i * 7919) % 20000), '\0');
    for (size_t j = 0; j < s.size(); ++j)
        s[j] = static_cast<char>((static_cast<size_t>(i) + j) * 31);
    return s;
}

std::string keyOf(int i) {
    return "key" + std::to_string(i);
}

// The writer: stores values from `first` on and reports each one after its set returned.
[[noreturn]] void runWriter(const std::string& folder, int first, int ackFd) {
    auto store = platform::openSettingsStore(folder);
    for (int i = first;; ++i) {
        store->setText(keyOf(i), payload(i));
        store->setInt("counter", i);
        {
            // A coin and what it bought: a kill must never leave one without the other.
            platform::SettingsStore::WriteGroup together(*store);
            store->setText("bought", payload(i));
            store->setInt("coins", -i);
        }
        if (i % 16 == 0) store->flush();
        if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(1);
    }
}

} // namespace

TEST(SettingsStoreKill, EveryAcknowledgedValueAndEveryWholeGroupSurvivesAThousandKillsMidWrite) {
    ScratchFolder dir("kill");
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    constexpr int kProgressEvery = 25;
    int acknowledged = -1;
    int kills = 0;
    for (; kills < 1000; ++kills) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runWriter(dir.str(), acknowledged + 1, fds[1]);
        }
        ::close(fds[1]);
        // On a loaded machine the writer may not get past opening the store before a random
        // kill; so every few rounds it is let through one acknowledged write first, and the
        // kill then lands at a random point in the writes after it.
        if (kills % kProgressEvery == 0) {
            int i = 0;
            ASSERT_EQ(::read(fds[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));
            ASSERT_EQ(i, acknowledged + 1);
            acknowledged = i;
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        int i = 0;
        while (::read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) {
            ASSERT_EQ(i, acknowledged + 1);
            acknowledged = i;
        }
        ::close(fds[0]);
    }
    RecordProperty("kills", kills);
    RecordProperty("acknowledged", acknowledged);
    // Most runs acknowledge several hundred; however loaded the machine, the rounds that wait
    // for a write give at least one each.
    ASSERT_GE(acknowledged, 1000 / kProgressEvery - 1);

    LogCapture logged;
    auto store = platform::openSettingsStore(dir.str());
    EXPECT_TRUE(logged.lines().empty()) << logged.lines().front();
    const int counter = store->getInt("counter", -1);
    EXPECT_GE(counter, acknowledged);
    const int bought = -store->getInt("coins", 1);
    EXPECT_TRUE(bought == counter || bought == counter - 1) << bought << " " << counter;
    EXPECT_EQ(store->getText("bought", ""), payload(bought));
    for (int i = 0; i <= acknowledged; ++i) {
        ASSERT_EQ(store->getText(keyOf(i), "missing"), payload(i)) << "value " << i;
    }
}
