#pragma once

#include "platform/render/display_list.h"

#include <SDL.h>
#include <cstdint>
#include <map>
#include <memory>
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
    // Drops the textures of images that are gone (the stage asks each frame).
    void dropGoneImages();
    // Drops every texture: after the graphics device lost them (mobile, some backends).
    void forgetTextures();
    std::size_t textureCount() const { return textures_.size(); }
    // A start-up that runs in short steps gets ahead of its first frame with these. A graphics
    // driver may leave work to the first draw that needs it (uploads, compiling for a blend
    // mode or a target), and where the driver is software, that costs several frames.
    // Makes `image`'s texture now instead of in the frame that first draws it; true if it made
    // one (false if there was one already, or none could be made).
    bool prepareTexture(Image& image);
    // Draws a solid fill once where nothing is shown: the driver's first drawing state.
    void rehearseFill();
    // Draws each image once in each blend mode where nothing is shown.
    void rehearseImages(const std::vector<std::shared_ptr<Image>>& images);
    // Draws `list` once into a texture of `width` x `height` pixels, kept until endRehearsal.
    void rehearse(const DisplayList& list, const SDL_Rect& clip, int width, int height);
    // A driver may hold the drawing on a target open for more and set about it only when it
    // must: when another target is drawn to, or when a pixel is read back, which would then
    // wait for all of it. This closes the rehearsal's drawing by a clear of a small target, so
    // that the driver does it while the start-up waits. Called a task after rehearse, it finds
    // the driver done with what rehearse gave it, where right after it would wait for that.
    void closeRehearsal();
    // Reads a pixel of the rehearsal back, as showing a frame does (a first time of its own),
    // and drops it.
    void endRehearsal();

private:
    SDL_Texture* textureFor(const DisplayList& list, const DisplayList::Command& cmd);
    SDL_Texture* textureOf(Image& image);
    SDL_Texture* makeTexture(SDL_Surface* pixels, bool opaque);
    void startDriverWork();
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
    // The rehearsal's target, until endRehearsal.
    SDL_Texture* rehearsal_ = nullptr;
};

} // namespace platform
