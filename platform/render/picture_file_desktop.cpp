/*
 * Reads each picture through SDL_image when asked, so nothing is ever decoded ahead or pending.
 */
#include "platform/render/picture_file.h"

#include <SDL_image.h>

namespace platform {

SDL_Surface* readPictureFile(const std::string& path) {
    return IMG_Load(path.c_str());
}

int decodePicturesAhead(const std::vector<std::string>&) {
    return 0;
}

bool picturesBeingDecoded() {
    return false;
}

} // namespace platform
