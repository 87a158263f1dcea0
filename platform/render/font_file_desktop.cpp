/*
 * Opens fonts directly from disk, so there are no copies to forget.
 */
#include "platform/render/font_file.h"

#include <SDL_ttf.h>

namespace platform {

TTF_Font* openFontFile(const std::string& file, int pixelSize) {
    return TTF_OpenFont(file.c_str(), pixelSize);
}

void forgetFontFiles() {}

} // namespace platform
