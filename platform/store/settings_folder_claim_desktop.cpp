/*
 * Takes an exclusive flock without waiting and keeps the descriptor in one process-wide record,
 * since closing it would release the lock. Each call compares that record with the current
 * settings folder: the same folder returns at once, a changed one drops the old lock first. Only
 * another holder's lock yields HeldElsewhere; other failures yield Unguarded.
 */
#include "platform/base/log.h"
#include "platform/store/file_kind.h"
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
    // Never reset, so a copy that asks every second logs the reason once.
    bool saidUnguarded = false;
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
    const std::string path = (std::filesystem::path(folder) / kSettingsLockName).string();
    if (const char* what = notARegularFile(path)) return unguarded(claim, path, std::string(what));
    // O_NONBLOCK stops a FIFO that appears after the check from stalling the open; O_CLOEXEC keeps
    // the lock out of executed child programs.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // A folder that takes no new files may still hold the lock file of an earlier run.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) return unguarded(claim, path, std::strerror(errno));
    struct stat st {};
    // The path may have changed since the check, so the opened file itself is tested.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return unguarded(claim, path, "not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return FolderClaim::HeldElsewhere;
        return unguarded(claim, path, std::strerror(error));
    }
    claim.fd = fd;
    claim.folder = folder;
    return FolderClaim::Ours;
}

} // namespace platform
