#pragma once

#include <string>

namespace platform {

// The user's documents folder as the desktop names it (XDG_DOCUMENTS_DIR in the user-dirs
// file), else the home folder; empty when there is neither, and always in a browser.
std::string documentsFolder();

} // namespace platform
