#include "platform/base/log.h"
#include "platform/store/settings_folder_claim.h"
#include "platform/store/settings_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct Claim {
    std::string folder;
    int fd = -1;
    bool saidUnguarded = false;
    bool saidReplaced = false;
};

Claim& held() {
    static Claim claim;
    return claim;
}

FolderClaim unguarded(Claim& claim, const std::string& path, const std::string& why) {
    if (!claim.saidUnguarded)
        log("settings: cannot lock %s (%s); nothing keeps a second copy of the game off this "
            "folder",
            path.c_str(), why.c_str());
    claim.saidUnguarded = true;
    return FolderClaim::Unguarded;
}

std::string lockName(int candidate) {
    if (candidate == 0) return kSettingsLockName;
    return "settings-" + std::to_string(candidate + 1) + ".lock";
}

// What makes `path` no place for the lock, or nothing when it is a regular file or absent. A
// link counts too: followed, a dangling one would make a file wherever it points.
const char* unlockable(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return nullptr;
    if (S_ISREG(st.st_mode)) return nullptr;
    if (S_ISLNK(st.st_mode)) return "a link";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISDIR(st.st_mode)) return "a folder";
    return "a device";
}

// The lock file at `path`, opened without following links, or -1 with `why` said.
int openLockFile(const std::string& path, std::string& why) {
    if (const char* what = unlockable(path)) {
        why = what;
        return -1;
    }
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // A folder that takes no new files may still hold the lock file of an earlier run.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return -1;
    }
    return fd;
}

} // namespace

FolderClaim claimSettingsFolder() {
    const std::string folder = settingsFolder();
    Claim& claim = held();
    if (claim.fd >= 0 && claim.folder == folder) return FolderClaim::Ours;
    // Another folder now: the old claim goes with its descriptor.
    if (claim.fd >= 0) ::close(claim.fd);
    claim.fd = -1;
    if (folder.empty()) return FolderClaim::Unguarded;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path dir(folder);
    const std::string first = (dir / lockName(0)).string();
    std::string firstWhy;
    for (int candidate = 0; candidate < kSettingsLockCandidates; ++candidate) {
        const std::string path = (dir / lockName(candidate)).string();
        std::string why;
        const int fd = openLockFile(path, why);
        if (fd < 0) {
            if (candidate == 0) firstWhy = why;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return FolderClaim::HeldElsewhere;
            return unguarded(claim, path, std::strerror(error));
        }
        if (candidate > 0 && !claim.saidReplaced)
            log("settings: cannot lock %s (%s); %s is the folder's lock instead", first.c_str(),
                firstWhy.c_str(), path.c_str());
        claim.saidReplaced = candidate > 0;
        claim.fd = fd;
        claim.folder = folder;
        return FolderClaim::Ours;
    }
    return unguarded(claim, first, firstWhy + ", and no file beside it can be locked either");
}

// Another process's window is not ours to raise.
bool canAskHolderToShow() {
    return false;
}

bool askHolderToShow() {
    return false;
}

bool holderHasShown() {
    return false;
}

} // namespace platform
