/*
 * Reads whole text files up to a size limit and writes them by way of a temporary file.
 * readTextFile checks the path, opens it, checks what was opened and hands the descriptor to
 * readAll, which readStandardInput shares. Reading reports trouble in the result's fault, with no
 * partial text; writing returns false with the reason in why.
 */
#include "platform/files/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

// Reads `fd` to its end; TooLarge past `limit`.
FileText readAll(int fd, std::size_t limit) {
    FileText out;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.fault = FileFault::Unreadable;
            out.text.clear();
            return out;
        }
        if (n == 0) return out;
        // Checked before appending, so a text of exactly limit bytes passes. With a limit of
        // 20000, a first read of 16384 is kept and a second of 4000 would make 20384, so
        // everything is dropped.
        if (out.text.size() + static_cast<std::size_t>(n) > limit) {
            out.fault = FileFault::TooLarge;
            out.text.clear();
            return out;
        }
        out.text.append(buf, static_cast<std::size_t>(n));
    }
}

} // namespace

FileText readTextFile(const std::string& path, std::size_t limit) {
    FileText out;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        out.fault =
            errno == ENOENT || errno == ENOTDIR ? FileFault::Missing : FileFault::Unreadable;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.fault = FileFault::NotAFile;
        out.what = kindOf(st.st_mode);
        return out;
    }
    // Non-blocking too: the path may have become a FIFO since the look.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        out.fault = FileFault::Unreadable;
        return out;
    }
    // Asks about the opened descriptor, not the path, which may name something else by now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.fault = FileFault::NotAFile;
        out.what = kindOf(st.st_mode);
        ::close(fd);
        return out;
    }
    // Refuses a big file without reading it; readAll still counts, as the file may grow meanwhile.
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        out.fault = FileFault::TooLarge;
        ::close(fd);
        return out;
    }
    out = readAll(fd, limit);
    ::close(fd);
    return out;
}

FileText readStandardInput(std::size_t limit) {
    return readAll(STDIN_FILENO, limit);
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        why = std::string(kindOf(st.st_mode)) + " is there";
        return false;
    }
    // Made beside the target, so the rename stays within one file system and swaps the new text in
    // whole. mkstemp writes the name it chose into temp.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // Takes the error by value, since close and unlink may change errno.
    const auto fail = [&](int err) {
        why = std::strerror(err);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    // A write may take fewer bytes than asked, so the next one goes on from done.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file for its owner alone; an export is the player's to copy anywhere.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) return fail(errno);
    // Does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        why = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace platform
