/*
 * Keeps the bytes of each font file in a map by path and opens every size from that one copy.
 */
#include "platform/render/font_file.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <memory>

namespace platform {
namespace {

struct Bytes {
    std::unique_ptr<void, decltype(&SDL_free)> data{nullptr, SDL_free};
    std::size_t size = 0;
};

// Never destroyed: fonts still open at exit are closed after the other statics are gone.
std::map<std::string, Bytes>& copies() {
    static auto* files = new std::map<std::string, Bytes>;
    return *files;
}

} // namespace

TTF_Font* openFontFile(const std::string& file, int pixelSize) {
    auto it = copies().find(file);
    if (it == copies().end()) {
        Bytes bytes;
        bytes.data.reset(SDL_LoadFile(file.c_str(), &bytes.size));
        // A failed read is not stored, so the next call tries again.
        if (!bytes.data) return nullptr;
        it = copies().emplace(file, std::move(bytes)).first;
    }
    // The stream reads the map's bytes in place, so they must outlive the font.
    SDL_RWops* in = SDL_RWFromConstMem(it->second.data.get(), static_cast<int>(it->second.size));
    // The 1 makes SDL_ttf close the stream itself.
    return in ? TTF_OpenFontRW(in, 1, pixelSize) : nullptr;
}

void forgetFontFiles() {
    copies().clear();
}

} // namespace platform
