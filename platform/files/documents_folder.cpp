#include "platform/files/documents_folder.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace platform {

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The value of `XDG_DOCUMENTS_DIR="$HOME/Documents"` in the user-dirs file: a quoted path,
// absolute or starting with $HOME.
std::string namedInUserDirs(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string name = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(name, 0) != 0) continue;
        std::string value = line.substr(name.size());
        const auto close = value.find('"');
        if (close == std::string::npos) return {};
        value.resize(close);
        if (value.rfind("$HOME", 0) == 0) return home + value.substr(5);
        return value.rfind('/', 0) == 0 ? value : std::string();
    }
    return {};
}

} // namespace

std::string documentsFolder() {
    const char* home = std::getenv("HOME");
    const std::string h = home ? home : "";
    if (const std::string named = namedInUserDirs(h); isFolder(named)) return named;
    // A documents folder named as the home folder itself means the desktop has none.
    return isFolder(h) ? h : std::string();
}

} // namespace platform
