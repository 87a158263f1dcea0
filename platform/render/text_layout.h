#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font = "Arial"; // a font file or a system font name (see fonts.h)
    float size = 24;            // pixel size at a scale of 1 design unit per pixel
    TextAlign align = TextAlign::Left;
    float fixedWidth = 0; // 0: as wide as the longest line; else wrap to this width
};

// Text broken into lines and measured in design units. Lines are decided once, at the
// design size, so a label keeps the same breaks whatever scale it is rasterised at.
struct TextBlock {
    std::vector<std::string> lines;
    float width = 0, height = 0;
};

TextBlock layoutText(const std::string& text, const TextStyle& style);

// White text on transparent, 32-bit RGBA, for `block` drawn at `scale` pixels per design
// unit. Characters the style's font lacks come from the Japanese fallback face. nullptr for
// an empty block.
SDL_Surface* renderText(const TextBlock& block, const TextStyle& style, float scale);

} // namespace platform
