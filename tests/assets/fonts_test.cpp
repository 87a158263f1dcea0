/*
 * Checks that the shipped fonts open, come with a licence text and have a glyph for each printable
 * character in screen_texts.txt. Each line there is parsed into a face name and a string, the
 * string is split into code points, and these are looked up in the fonts that stand for the face.
 * The test bodies own their fonts through unique_ptr, so the fonts close before TearDown shuts
 * SDL_ttf down.
 */
#include "tests/assets/asset_tree.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace assets_test {
namespace {

using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// The lead byte tells how many bytes follow and which of its own bits count. E3 81 82 has two more
// bytes: E3 & 0F is 3, (3 << 6) | 1 is C1, and (C1 << 6) | 2 is U+3042. The input must be valid
// UTF-8; a sequence cut off by the end of the string yields the bits read so far.
std::vector<Uint32> codePoints(const std::string& utf8) {
    std::vector<Uint32> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        Uint32 cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

struct ScreenText {
    std::string face;
    std::string text;
};

// A line is a face, a tab and the text. Lines without a tab are dropped, and a missing file gives
// an empty list, which the caller has to assert against.
std::vector<ScreenText> readScreenTexts() {
    std::ifstream in(sourceDir() / "tests" / "assets" / "screen_texts.txt");
    std::vector<ScreenText> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        ScreenText entry{line.substr(0, tab), ""};
        for (std::size_t i = tab + 1; i < line.size(); ++i) {
            // The file writes a line break as a backslash and an n; the extra step skips the n.
            if (line.compare(i, 2, "\\n") == 0) {
                entry.text += '\n';
                ++i;
            } else {
                entry.text += line[i];
            }
        }
        texts.push_back(entry);
    }
    return texts;
}

class FontFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }

    // Null when the file is missing or does not open. The size does not affect which glyphs a font
    // has.
    static Font open(const std::string& name) {
        const auto path = resolveAsset(name);
        return Font(path ? TTF_OpenFont(path->c_str(), 24) : nullptr, TTF_CloseFont);
    }
};

TEST_F(FontFiles, LoadAndShipWithTheirLicence) {
    for (const char* stem : {"sp-setofont", "system-latin", "system-japanese"}) {
        SCOPED_TRACE(stem);
        EXPECT_TRUE(open(std::string("fonts/") + stem + ".ttf")) << TTF_GetError();
        const auto licence = assetRoot() / "fonts" / (std::string(stem) + ".LICENSE.txt");
        ASSERT_TRUE(std::filesystem::is_regular_file(licence));
        EXPECT_GT(std::filesystem::file_size(licence), 100u);
    }
}

// A missing glyph shows as an empty box on the player's screen: every character of every text
// must be in the face its label uses, or in that label's fallback.
TEST_F(FontFiles, CoverEveryTextTheScreensShow) {
    const Font seto = open("fonts/sp-setofont.ttf");
    const Font latin = open("fonts/system-latin.ttf");
    const Font japanese = open("fonts/system-japanese.ttf");
    ASSERT_TRUE(seto && latin && japanese);
    // Plain pointers: the three Font objects above own the fonts and must outlive the map.
    const std::map<std::string, std::vector<TTF_Font*>> faces = {
        {"seto", {seto.get()}},
        {"arial", {latin.get(), japanese.get()}},
        {"meiryo", {japanese.get()}},
    };
    const auto texts = readScreenTexts();
    ASSERT_FALSE(texts.empty());
    for (const auto& entry : texts) {
        SCOPED_TRACE(entry.face + ": " + entry.text);
        const auto chain = faces.find(entry.face);
        ASSERT_NE(chain, faces.end()) << "unknown face";
        for (const Uint32 cp : codePoints(entry.text)) {
            // Line breaks and other control characters need no glyph.
            if (cp < 0x20) continue;
            bool found = false;
            for (TTF_Font* font : chain->second) found = found || TTF_GlyphIsProvided32(font, cp);
            EXPECT_TRUE(found) << "no glyph for U+" << std::hex << cp;
        }
    }
}

} // namespace
} // namespace assets_test
