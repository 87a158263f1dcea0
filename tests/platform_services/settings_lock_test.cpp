// The settings folder's lock, whatever stands where its file should be: the first copy of the
// game gets the folder, the second finds it held, and what stood there is left as it was.
#include "platform/store/settings_folder_claim.h"
#include "platform/store/settings_store.h"
#include "tests/support/scratch_folder.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::FolderClaim;

namespace {

constexpr uid_t kNobody = 65534;

// A copy of the game in a process of its own (a claim is its process's), holding what it
// claimed until end().
struct Copy {
    pid_t pid = -1;
    int claim = -1;
    int release = -1;

    void start(const fs::path& folder, bool asAnotherUser) {
        int result[2], hold[2];
        ASSERT_EQ(::pipe(result), 0);
        ASSERT_EQ(::pipe(hold), 0);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(result[0]);
            ::close(hold[1]);
            if (asAnotherUser && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
            platform::useSettingsFolder(folder.string());
            const int got = static_cast<int>(platform::claimSettingsFolder());
            if (::write(result[1], &got, sizeof got) != static_cast<ssize_t>(sizeof got))
                ::_exit(3);
            char byte;
            (void)!::read(hold[0], &byte, 1);
            ::_exit(0);
        }
        ::close(result[1]);
        ::close(hold[0]);
        release = hold[1];
        if (::read(result[0], &claim, sizeof claim) != static_cast<ssize_t>(sizeof claim))
            claim = -1;
        ::close(result[0]);
    }
    void end() {
        if (release >= 0) ::close(release);
        release = -1;
        if (pid > 0) ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~Copy() { end(); }
};

void makeSocket(const fs::path& at) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(at.string().size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, at.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

// The kind of thing at `at`, links not followed: what the test compares before and after.
std::string kindAt(const fs::path& at) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) return "nothing";
    return std::to_string(st.st_mode) + " " + std::to_string(st.st_uid);
}

struct LockCase {
    const char* what;
    std::function<void(const fs::path& lock, const fs::path& scratch)> make;
    bool ownedByAnotherUser = false;
};

} // namespace

TEST(SettingsLock, WhateverStandsWhereTheLockFileShouldBeTheSecondCopyFindsTheFolderHeld) {
    const LockCase cases[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}},
        {"a regular file", [](const fs::path& l, const fs::path&) { std::ofstream{l}; }},
        {"a folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); }},
        {"a FIFO",
         [](const fs::path& l, const fs::path&) { ASSERT_EQ(::mkfifo(l.c_str(), 0644), 0); }},
        {"a socket", [](const fs::path& l, const fs::path&) { makeSocket(l); }},
        {"a link to /dev/null",
         [](const fs::path& l, const fs::path&) { fs::create_symlink("/dev/null", l); }},
        {"a link to a folder",
         [](const fs::path& l, const fs::path& s) { fs::create_directory_symlink(s, l); }},
        {"a dangling link",
         [](const fs::path& l, const fs::path& s) { fs::create_symlink(s / "gone" / "lock", l); }},
        {"a file of mode 0000 another user owns",
         [](const fs::path& l, const fs::path&) {
             std::ofstream{l};
             fs::permissions(l, fs::perms::none);
         },
         true},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch("quilvane-lock");
        const fs::path folder = scratch.path() / "quilvane";
        fs::create_directory(folder);
        // Root may open any file: its copies run as another user, for whom the file is closed.
        const bool asAnotherUser = c.ownedByAnotherUser && ::getuid() == 0;
        if (asAnotherUser) {
            fs::permissions(scratch.path(), fs::perms::all);
            fs::permissions(folder, fs::perms::all);
        }
        const fs::path lock = folder / platform::kSettingsLockName;
        c.make(lock, scratch.path());
        const std::string before = kindAt(lock);

        Copy first, second;
        first.start(folder, asAnotherUser);
        EXPECT_EQ(first.claim, static_cast<int>(FolderClaim::Ours));
        second.start(folder, asAnotherUser);
        EXPECT_EQ(second.claim, static_cast<int>(FolderClaim::HeldElsewhere))
            << "two copies play on one folder";
        second.end();
        first.end();

        // Once the first has gone, the next copy has the folder.
        Copy next;
        next.start(folder, asAnotherUser);
        EXPECT_EQ(next.claim, static_cast<int>(FolderClaim::Ours));
        next.end();

        if (before != "nothing") {
            EXPECT_EQ(kindAt(lock), before) << "what stood there was changed";
        }
        EXPECT_FALSE(fs::exists(scratch.path() / "gone")) << "a file was made through the link";
    }
}
