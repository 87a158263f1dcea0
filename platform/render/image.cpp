#include "platform/render/image.h"

#include "platform/base/log.h"
#include "platform/render/picture_file.h"
#include "platform/resources/resource_paths.h"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <new>
#include <set>

namespace platform {
namespace {

std::uint64_t nextImageId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

// ARGB8888 is what window surfaces and most GPUs use: software blits between equal
// formats take SDL's fast paths.
SDL_Surface* toArgb(SDL_Surface* s) {
    // Consumes its argument: the caller must use only the result, which is nullptr if the
    // conversion fails, the original being freed either way.
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

bool everyPixelOpaque(SDL_Surface* s) {
    if (!s) return false;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a row may be padded beyond width * 4.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// Beyond this many untaken, a program draws nothing (a tool, a test): the renderer's own wait
// drops what is left of them anyway.
constexpr std::size_t kGoneKept = 4096;

// Filled by destructors, so it never allocates (an image may go while memory has run out)
// and is never destroyed (images held in statics go at exit, after it would have been).
struct GoneImages {
    std::mutex lock;
    std::array<std::uint64_t, kGoneKept> ids{};
    std::size_t count = 0;
};

GoneImages& goneImages() {
    alignas(GoneImages) static unsigned char storage[sizeof(GoneImages)];
    static GoneImages* gone = new (storage) GoneImages;
    return *gone;
}

std::map<std::string, std::shared_ptr<Image>>& providedImages() {
    static std::map<std::string, std::shared_ptr<Image>> images;
    return images;
}

} // namespace

// Members initialise in declaration order, so surface_ is already converted when the size and
// opacity are taken from it.
Image::Image(SDL_Surface* surface, std::string name, std::string source)
    : id_(nextImageId()), surface_(toArgb(surface)), width_(surface_ ? surface_->w : 0),
      height_(surface_ ? surface_->h : 0), opaque_(everyPixelOpaque(surface_)),
      name_(std::move(name)), source_(std::move(source)) {}

Image::~Image() {
    SDL_FreeSurface(surface_);
    GoneImages& gone = goneImages();
    const std::lock_guard<std::mutex> hold(gone.lock);
    if (gone.count == kGoneKept) gone.count = 0;
    gone.ids[gone.count++] = id_;
}

std::vector<std::uint64_t> takeGoneImageIds() {
    GoneImages& gone = goneImages();
    const std::lock_guard<std::mutex> hold(gone.lock);
    std::vector<std::uint64_t> ids(gone.ids.begin(),
                                   gone.ids.begin() + static_cast<std::ptrdiff_t>(gone.count));
    gone.count = 0;
    return ids;
}

SDL_Surface* Image::surface() const {
    if (!surface_ && !source_.empty()) {
        // A failed read leaves surface_ null, so the next call tries the file again.
        SDL_Surface* again = toArgb(readPictureFile(source_));
        // The file changed under the running game: its first pixels stand for it no longer.
        if (again && (again->w != width_ || again->h != height_)) {
            SDL_FreeSurface(again);
            again = nullptr;
        }
        surface_ = again;
    }
    return surface_;
}

void Image::releasePixels() {
    // Without a source the pixels could not be read back, so they stay.
    if (source_.empty() || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void provideImage(const std::string& name, SDL_Surface* surface) {
    if (surface) providedImages()[name] = std::make_shared<Image>(surface, name);
}

std::shared_ptr<Image> loadImage(const std::string& name) {
    static std::map<std::string, std::weak_ptr<Image>> loaded;
    if (auto it = providedImages().find(name); it != providedImages().end()) return it->second;
    // A screen asks for the same picture again and again: the log says what is wrong once.
    static std::set<std::string> reported;
    std::string path = resources().find(name);
    if (path.empty()) {
        if (reported.insert(name).second) log("image not found: %s", name.c_str());
        return nullptr;
    }
    // Keyed by path, so two names resolving to one file share an Image; weak pointers let it die
    // with its last holder.
    if (auto it = loaded.find(path); it != loaded.end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    SDL_Surface* surface = readPictureFile(path);
    if (!surface) {
        if (reported.insert(name).second)
            log("image unreadable: %s (%s)", name.c_str(), IMG_GetError());
        return nullptr;
    }
    auto image = std::make_shared<Image>(surface, name, path);
    loaded[path] = image;
    return image;
}

} // namespace platform
