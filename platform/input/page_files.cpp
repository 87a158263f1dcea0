#include "platform/input/page_files.h"

namespace platform {

// The desktop's files are dropped on the window (SDL_DROPFILE): no page in between.
void acceptPageFiles(std::size_t) {}

bool pageHasFileChooser() {
    return false;
}

bool choosePageFile() {
    return false;
}

} // namespace platform
