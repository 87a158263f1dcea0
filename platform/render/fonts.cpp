#include "platform/render/fonts.h"

#include "platform/base/log.h"
#include "platform/render/font_file.h"
#include "platform/resources/resource_paths.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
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

bool startText() {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    log("text engine failed to start: %s", TTF_GetError());
    return false;
}

// Said once per file, however many labels and sizes would open it.
void reportOnce(const std::string& file, const char* what, const char* why) {
    static std::set<std::string> reported;
    if (reported.insert(file).second) log("%s: %s (%s)", what, file.c_str(), why);
}

// Whether the face draws the characters it claims: one that opens but cannot load its
// glyphs measures as nothing, and a label set in it would vanish.
bool drawsItsGlyphs(TTF_Font* font) {
    struct Sample {
        Uint32 cp;
        const char* utf8;
    };
    static const Sample kSample[] = {{'A', "A"},     {'a', "a"},     {'0', "0"},
                                     {0x3042, "あ"}, {0x30A2, "ア"}, {0x6F22, "漢"}};
    std::string provided;
    for (const Sample& s : kSample) {
        if (!TTF_GlyphIsProvided32(font, s.cp)) continue;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, s.cp, &minX, &maxX, &minY, &maxY, &advance) != 0 ||
            advance <= 0)
            return false;
        provided += s.utf8;
    }
    int w = 0, h = 0;
    return !provided.empty() && TTF_SizeUTF8(font, provided.c_str(), &w, &h) == 0 && w > 0;
}

// A font file that opens and draws; checked once per file.
bool usableFontFile(const std::string& file) {
    if (file.empty()) return false;
    static std::map<std::string, bool> checked;
    if (auto it = checked.find(file); it != checked.end()) return it->second;
    if (!startText()) return false;
    TTF_Font* font = openFontFile(file, 24);
    bool usable = false;
    if (!font) {
        reportOnce(file, "font unreadable", TTF_GetError());
    } else {
        usable = drawsItsGlyphs(font);
        if (!usable)
            reportOnce(file, "font damaged", "its glyphs cannot be read; drawn without it");
        TTF_CloseFont(font);
    }
    checked[file] = usable;
    return usable;
}

std::string latinFile() {
    return firstExisting(kLatinAsset, kLatinSystem);
}

// The file each font name comes to, looked up once: every label asks, and each lookup is a walk
// of the search paths. Forgotten with the open fonts (closeAllFonts) and when the search paths
// change.
struct FoundFiles {
    unsigned generation = 0;
    std::map<std::string, std::string> byFont;
    std::optional<std::string> fallback;
};

FoundFiles& foundFiles() {
    static FoundFiles found;
    if (found.generation != resources().generation()) {
        found = {};
        found.generation = resources().generation();
    }
    return found;
}

std::string lookUpFontFile(const std::string& font) {
    std::string file;
    if (isFontFileName(font)) {
        file = resources().find(font);
        if (file.empty()) reportOnce(font, "font not found", "drawn in the sans");
    } else if (font == "Meiryo") {
        file = firstExisting(kJapaneseAsset, kJapaneseSystem);
    }
    // A damaged face gives way to the sans, which draws at least the Latin part of a label;
    // the fallback face still fills in what the sans lacks.
    if (!usableFontFile(file)) return latinFile();
    return file;
}

} // namespace

std::string fontFileFor(const std::string& font) {
    FoundFiles& found = foundFiles();
    if (auto it = found.byFont.find(font); it != found.byFont.end()) return it->second;
    return found.byFont[font] = lookUpFontFile(font);
}

std::string fallbackFontFile() {
    FoundFiles& found = foundFiles();
    if (!found.fallback) {
        std::string file = firstExisting(kJapaneseAsset, kJapaneseSystem);
        found.fallback = usableFontFile(file) ? file : std::string();
    }
    return *found.fallback;
}

TTF_Font* openFont(const std::string& file, int pixelSize) {
    if (file.empty() || !startText()) return nullptr;
    auto key = std::make_pair(file, pixelSize < 1 ? 1 : pixelSize);
    auto& fonts = openFonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = openFontFile(file, key.second);
    if (!font) reportOnce(file, "font unreadable", TTF_GetError());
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
    forgetFontFiles();
    foundFiles() = {};
}

} // namespace platform
