/*
 * Sorts a path by its mode bits into a phrase that callers put in their log lines.
 */
#include "platform/store/file_kind.h"

#include <sys/stat.h>

namespace platform {

const char* notARegularFile(const std::string& path) {
    struct stat st {};
    // Any failed stat ends here, a denied folder included, not just absence.
    if (::stat(path.c_str(), &st) != 0) return nullptr;
    if (S_ISREG(st.st_mode)) return nullptr;
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode)) return "a character device";
    if (S_ISBLK(st.st_mode)) return "a block device";
    if (S_ISDIR(st.st_mode)) return "a folder";
    return "not a regular file";
}

} // namespace platform
