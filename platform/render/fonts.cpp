#include "platform/render/fonts.h"

#include "platform/base/log.h"
#include "platform/resources/resource_paths.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace platform {
namespace {

constexpr const char* kLatinAsset = "fonts/system-latin.ttf";
constexpr const char* kJapaneseAsset = "fonts/system-japanese.ttf";
// The same faces straight from the Debian packages, for runs without the asset tree.
constexpr const char* kLatinSystem =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kJapaneseSystem = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

std::string firstExisting(const char* asset, const char* system) {
    std::string found = resources().find(asset);
    if (!found.empty()) return found;
    std::error_code ec;
    return std::filesystem::is_regular_file(system, ec) ? system : std::string();
}

bool isFontFileName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Closed at exit too, for programs that measure text without ever opening a window.
struct OpenFonts : std::map<std::pair<std::string, int>, TTF_Font*> {
    ~OpenFonts() {
        if (!TTF_WasInit()) return;
        for (auto& [key, font] : *this)
            if (font) TTF_CloseFont(font);
    }
};

OpenFonts& openFonts() {
    static OpenFonts fonts;
    return fonts;
}

} // namespace

std::string fontFileFor(const std::string& font) {
    if (isFontFileName(font)) {
        std::string found = resources().find(font);
        if (!found.empty()) return found;
        static std::set<std::string> reported; // once per name, not once per label
        if (reported.insert(font).second) log("font not found: %s", font.c_str());
        return firstExisting(kLatinAsset, kLatinSystem);
    }
    if (font == "Meiryo") return firstExisting(kJapaneseAsset, kJapaneseSystem);
    return firstExisting(kLatinAsset, kLatinSystem);
}

std::string fallbackFontFile() {
    return firstExisting(kJapaneseAsset, kJapaneseSystem);
}

TTF_Font* openFont(const std::string& file, int pixelSize) {
    if (file.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("text engine failed to start: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(file, pixelSize < 1 ? 1 : pixelSize);
    auto& fonts = openFonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), key.second);
    if (!font) log("font unreadable: %s (%s)", file.c_str(), TTF_GetError());
    fonts[key] = font;
    return font;
}

void trimFonts(std::size_t limit) {
    if (openFonts().size() > limit) closeAllFonts();
}

void closeAllFonts() {
    for (auto& [key, font] : openFonts())
        if (font) TTF_CloseFont(font);
    openFonts().clear();
}

} // namespace platform
