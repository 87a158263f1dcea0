#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// A font file opened at a pixel size; nullptr if it cannot be (TTF_GetError says why). On the
// desktop straight from the file. In a browser from a copy of its bytes in memory, read once:
// there each of the many small reads a face makes as it loads its glyphs would be a call out of
// the program into the browser's file system.
TTF_Font* openFontFile(const std::string& file, int pixelSize);
// Lets go of those copies, for files that may have changed; only once no font opened from
// them is still open.
void forgetFontFiles();

} // namespace platform
