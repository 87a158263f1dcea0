#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace platform {

// Pixels in memory (32-bit ARGB), loaded once per file and shared by every node showing
// them. The renderer turns them into textures on demand, keyed by id(), so an image never
// needs a renderer to exist and can be measured the moment it is made.
class Image {
public:
    // Takes ownership of `surface` (converted to 32-bit ARGB if needed). An image read from
    // the file `source` can let its pixels go once a texture holds them (releasePixels) and
    // reads them again when they are wanted; one made in code keeps them.
    Image(SDL_Surface* surface, std::string name, std::string source = "");
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    std::uint64_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, read again from the file if they were released; nullptr if that fails.
    SDL_Surface* surface() const;
    // A texture has the pixels: the copy here is not kept (the software renderer's textures
    // are whole copies in memory, so every picture on screen would otherwise be held twice).
    void releasePixels();
    bool holdsPixels() const { return surface_ != nullptr; }
    // No pixel lets anything behind it show: drawn without blending.
    bool opaque() const { return opaque_; }
    const std::string& name() const { return name_; }

private:
    std::uint64_t id_;
    mutable SDL_Surface* surface_;
    int width_, height_;
    bool opaque_;
    std::string name_;
    std::string source_;
};

// The ids of images destroyed since the last call. A texture made for one of them can never
// be drawn again, and SDL's software renderer pays for every texture alive whenever one goes,
// so the renderer lets theirs go at once instead of after its usual wait. Only the most
// recent few thousand are kept for a renderer to take.
std::vector<std::uint64_t> takeGoneImageIds();

// Makes pixels made in code loadable under `name`, ahead of any file of that name (the
// showcase and tests draw their own pictures). Takes ownership of `surface`.
void provideImage(const std::string& name, SDL_Surface* surface);

// Loads `name` through the resource search paths; the same file gives the same Image while
// anything holds it. A missing or unreadable file gives nullptr and one log line.
std::shared_ptr<Image> loadImage(const std::string& name);

} // namespace platform
