/*
 * Hands the text to SDL and turns its zero for success into true.
 */
#include "platform/input/clipboard.h"

#include <SDL_clipboard.h>

namespace platform {

bool copyToClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace platform
