#include "tools/showcase/showcase_art.h"

#include "platform/render/image.h"

#include <SDL.h>
#include <cmath>
#include <cstdint>
#include <functional>

namespace showcase {
namespace {

using Shader = std::function<SDL_Color(int x, int y, int w, int h)>;

void paint(const char* name, int w, int h, const Shader& shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = shade(x, y, w, h);
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    platform::provideImage(name, s);
}

Shader roundedButton(SDL_Color fill) {
    return [fill](int x, int y, int w, int h) {
        int r = h / 2;
        int cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
        int dx = x - cx, dy = y - r;
        bool inside = dx * dx + dy * dy <= r * r;
        return inside ? fill : SDL_Color{0, 0, 0, 0};
    };
}

} // namespace

void provideArt() {
    paint("showcase/block.png", 120, 120, [](int x, int y, int, int) {
        bool edge = x < 8 || y < 8 || x >= 112 || y >= 112;
        bool check = ((x / 28) + (y / 28)) % 2 == 0;
        Uint8 v = static_cast<Uint8>(check ? 230 : 170);
        return edge ? SDL_Color{90, 40, 20, 255} : SDL_Color{v, static_cast<Uint8>(v / 2), 60, 255};
    });
    paint("showcase/button.png", 300, 90, roundedButton({60, 140, 220, 255}));
    paint("showcase/button-pressed.png", 300, 90, roundedButton({30, 80, 140, 255}));
    paint("showcase/button-disabled.png", 300, 90, roundedButton({140, 140, 140, 255}));
    paint("showcase/toggle-off.png", 140, 90, roundedButton({190, 60, 60, 255}));
    paint("showcase/toggle-on.png", 140, 90, roundedButton({60, 170, 80, 255}));
    paint("showcase/star.png", 32, 32, [](int x, int y, int w, int h) {
        float dx = static_cast<float>(x - w / 2) + 0.5f, dy = static_cast<float>(y - h / 2) + 0.5f;
        float d = std::sqrt(dx * dx + dy * dy) / (static_cast<float>(w) / 2);
        float a = d >= 1 ? 0 : (1 - d) * (1 - d);
        return SDL_Color{255, 255, 255, static_cast<Uint8>(a * 255)};
    });
}

} // namespace showcase
