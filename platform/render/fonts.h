#pragma once

#include <cstddef>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// A font is named either by a TTF/OTF file (found through the resource search paths) or by a
// system font name. System names map to the fonts we ship: "Arial" to a metric-compatible
// sans, "Meiryo" to a Japanese face; any other name gets the sans.
// Returns the file to open; never empty while the fallback fonts are installed.
std::string fontFileFor(const std::string& font);
// The face that supplies characters the named font lacks (Japanese, mostly).
std::string fallbackFontFile();

// An opened face at a pixel size, cached for the life of the process (or until
// closeAllFonts). nullptr when the file cannot be opened.
TTF_Font* openFont(const std::string& file, int pixelSize);
// Also forgets the files the two above found: files may have changed on disk since.
void closeAllFonts();
// Closes every face once more than `limit` sizes are open (a window resized many times).
// Only at a point where no caller holds a face: the frame loop after drawing.
void trimFonts(std::size_t limit);

} // namespace platform
