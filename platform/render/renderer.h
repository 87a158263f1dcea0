#pragma once

#include "platform/render/display_list.h"

#include <SDL.h>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace platform {

class Image;

// Plays a DisplayList on an SDL renderer. Axis-aligned quads go through the renderer's rect
// copies (fast in software); anything rotated, mirrored or squeezed goes through geometry,
// which places it right on every backend.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }
    // Clears the whole target to black, then draws `list` clipped to `clip`. `direct`, when
    // given, is the surface the renderer draws into (the software renderer's window
    // surface): additive images are then added into it directly.
    void draw(const DisplayList& list, const SDL_Rect& clip, SDL_Surface* direct = nullptr);
    // Drops textures no frame has used for a while (labels whose text changed).
    void evictUnused();
    // Drops every texture: after the graphics device lost them (mobile, some backends).
    void forgetTextures();
    std::size_t textureCount() const { return textures_.size(); }

private:
    SDL_Texture* textureFor(const DisplayList& list, const DisplayList::Command& cmd);
    const std::vector<std::uint32_t>& premultiplied(const Image& image, int w, int h);

    struct Entry {
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    SDL_Renderer* sdl_;
    std::unordered_map<std::uint64_t, Entry> textures_;
    // Additive images at the pixel sizes they were last drawn at (software drawing).
    struct Scaled {
        std::vector<std::uint32_t> pixels;
        std::uint64_t lastUsed;
    };
    std::map<std::tuple<std::uint64_t, int, int>, Scaled> premultiplied_;
    std::uint64_t frame_ = 0;
};

} // namespace platform
