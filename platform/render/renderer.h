#pragma once

#include "platform/render/display_list.h"

#include <SDL.h>
#include <cstdint>
#include <unordered_map>

namespace platform {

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
    // Clears the whole target to black, then draws `list` clipped to `clip`.
    void draw(const DisplayList& list, const SDL_Rect& clip);
    // Drops textures no frame has used for a while (labels whose text changed).
    void evictUnused();
    std::size_t textureCount() const { return textures_.size(); }

private:
    SDL_Texture* textureFor(const DisplayList& list, const DisplayList::Command& cmd);

    struct Entry {
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    SDL_Renderer* sdl_;
    std::unordered_map<std::uint64_t, Entry> textures_;
    std::uint64_t frame_ = 0;
};

} // namespace platform
