/*
 * Computes the showcase's pictures pixel by pixel and hands each to the image store under a name.
 * provideArt lists the pictures; paint makes a surface and asks a shader function for the colour
 * of each pixel, and pill is the shader shared by all the buttons. Sprites and buttons find the
 * pictures by name, so provideArt has to run before they are created.
 */
#include "tools/showcase/showcase_art.h"

#include "platform/render/image.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace showcase {
namespace {

using Shader = std::function<SDL_Color(int x, int y, int w, int h)>;

// The surface is not freed here, because it is passed on to provideImage. If it cannot be created,
// the name is simply left without a picture.
void paint(const char* name, int w, int h, const Shader& shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = shade(x, y, w, h);
            // pitch is the row length in bytes and may include padding, so rows are stepped by
            // pitch / 4 pixels and not by w.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    platform::provideImage(name, s);
}

// Clamped before the narrowing cast, so a factor above 1 would stop at 255 and not wrap. The
// fraction is dropped: 52 at 0.7 is 36.4 and gives 36.
Uint8 scaled(Uint8 v, float k) {
    return static_cast<Uint8>(std::clamp(static_cast<float>(v) * k, 0.0f, 255.0f));
}

// A pill with a soft edge (one pixel of coverage falloff) and a darker lower lip, so
// buttons read as raised on any background.
Shader pill(SDL_Color fill) {
    // d is the distance from the pixel's centre to the pill's middle line. For 300 x 90, r is 45
    // and cx stays within 45 to 255, so the ends come out as half circles and the part between
    // them straight. The clamp needs w to be at least h, or its bounds would cross.
    return [fill](int x, int y, int w, int h) {
        float r = static_cast<float>(h) / 2;
        float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        float cx = std::clamp(px, r, static_cast<float>(w) - r);
        float d = std::hypot(px - cx, py - r);
        // At d = r the coverage is 0.5, an alpha of 127; half a pixel further in it is full, and
        // half a pixel further out it is nothing.
        auto coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
        // Darkens the bottom 8 rows and a rim 3 pixels wide all round.
        bool lip = py > static_cast<float>(h) - 8 || d > r - 3;
        float k = lip ? 0.78f : 1.0f;
        return SDL_Color{scaled(fill.r, k), scaled(fill.g, k), scaled(fill.b, k),
                         static_cast<Uint8>(coverage * 255)};
    };
}

// A normal and a pressed (darker) picture for one button colour.
void buttonPair(const char* normal, const char* pressed, SDL_Color fill) {
    // Both pictures have the same size, so pressing a button does not change its outline.
    paint(normal, 300, 90, pill(fill));
    paint(pressed, 300, 90,
          pill({scaled(fill.r, 0.7f), scaled(fill.g, 0.7f), scaled(fill.b, 0.7f), 255}));
}

} // namespace

void provideArt() {
    paint("showcase/block.png", 120, 120, [](int x, int y, int, int) {
        // A frame 8 pixels wide on each side: 0 to 7 and 112 to 119 of the 120.
        bool edge = x < 8 || y < 8 || x >= 112 || y >= 112;
        // Checks of 26 pixels: at (30, 10) the sum is 1 + 0, which is odd, so v is 196 and the
        // green below 196 / 2 + 10 = 108.
        bool check = ((x / 26) + (y / 26)) % 2 == 0;
        Uint8 v = static_cast<Uint8>(check ? 236 : 196);
        return edge ? SDL_Color{110, 50, 24, 255}
                    : SDL_Color{v, static_cast<Uint8>(v / 2 + 10), 60, 255};
    });
    buttonPair("showcase/blue.png", "showcase/blue-pressed.png", {52, 120, 200, 255});
    buttonPair("showcase/orange.png", "showcase/orange-pressed.png", {222, 120, 40, 255});
    buttonPair("showcase/purple.png", "showcase/purple-pressed.png", {126, 80, 180, 255});
    buttonPair("showcase/red.png", "showcase/red-pressed.png", {176, 52, 52, 255});
    buttonPair("showcase/green.png", "showcase/green-pressed.png", {56, 150, 84, 255});
    buttonPair("showcase/grey.png", "showcase/grey-pressed.png", {120, 120, 128, 255});
    paint("showcase/disabled.png", 300, 90, pill({178, 178, 184, 255}));
    paint("showcase/star.png", 32, 32, [](int x, int y, int w, int h) {
        // The half pixel centres the glow: over 32 columns dx runs from -15.5 to 15.5.
        float dx = static_cast<float>(x - w / 2) + 0.5f, dy = static_cast<float>(y - h / 2) + 0.5f;
        float d = std::sqrt(dx * dx + dy * dy) / (static_cast<float>(w) / 2);
        // Squared for a soft fall: halfway out a is 0.25, an alpha of 63. Without the test for d
        // >= 1 the square would grow again beyond the circle and light up the corners, where d is
        // about 1.37.
        float a = d >= 1 ? 0 : (1 - d) * (1 - d);
        return SDL_Color{255, 255, 255, static_cast<Uint8>(a * 255)};
    });
}

} // namespace showcase
