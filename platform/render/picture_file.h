#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace platform {

// The pixels of a picture file: SDL_image reads it, except in a browser the pictures the browser
// decoded ahead (decodePicturesAhead). nullptr if the file cannot be read; the caller frees it.
SDL_Surface* readPictureFile(const std::string& path);

// In a browser, the page packs the title's pictures in a format the browser itself decodes: far
// fewer bytes to download before the title shows than PNG, and decoded beside the main thread.
// This starts that decoding for each such file of `files` and gives how many it started; a file
// of another format is left to SDL_image. On the desktop there are none: 0.
int decodePicturesAhead(const std::vector<std::string>& files);
// While true, a picture decoded ahead may not be in yet.
bool picturesBeingDecoded();

} // namespace platform
