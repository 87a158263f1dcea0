#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace platform {

// Additive drawing straight into the software renderer's window surface, for particles:
// SDL's own tinted, scaled, additive copy costs several times as much per pixel.

// `image` (32-bit ARGB) resized to w x h by nearest sampling, with its colours multiplied
// by its alpha: the form addOnto adds.
std::vector<std::uint32_t> premultipliedAt(const SDL_Surface* image, int w, int h);

// Adds `source` (premultiplied, w x h, from premultipliedAt) tinted by `tint` and faded by
// its alpha onto `dst` (32-bit xRGB) with its top-left corner at (x, y), within `clip`.
void addOnto(SDL_Surface* dst, const SDL_Rect& clip, int x, int y,
             const std::vector<std::uint32_t>& source, int w, int h, SDL_Color tint);

// Whether addOnto can draw into `s`.
bool canAddOnto(const SDL_Surface* s);

} // namespace platform
