// Labels when the face that supplies Japanese is damaged: the label keeps what the sans can
// draw, and the damaged file is named in the log once.
#include "platform/base/log.h"
#include "platform/render/fonts.h"
#include "platform/resources/resource_paths.h"
#include "tests/platform_engine/engine_fixture.h"

#include <fstream>
#include <iterator>

using namespace platform;
using namespace enginetest;

namespace {

std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Logged {
    Logged() {
        setLogSink([](const char* line,
                      void* self) { static_cast<Logged*>(self)->lines.emplace_back(line); },
                   this);
    }
    ~Logged() { setLogSink(nullptr, nullptr); }
    std::vector<std::string> lines;
};

// Pixels of the label's box lit by its glyphs.
int litPixels(Stage& stage, Vec2 centre, Size size) {
    Frame f(stage);
    int lit = 0;
    for (float x = centre.x - size.width / 2; x < centre.x + size.width / 2; x += 2)
        for (float y = centre.y - size.height / 2; y < centre.y + size.height / 2; y += 2)
            if (f.at(x, y).r > 128) ++lit;
    return lit;
}

} // namespace

using FontFallbackTest = EngineTest;

TEST_F(FontFallbackTest, ADamagedJapaneseFaceLeavesTheLatinPartOfEveryLabel) {
    const std::string japanese = readFile(fallbackFontFile());
    const std::string latin = fontFileFor("Arial");
    ASSERT_GT(japanese.size(), 100000u);
    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string scrambled = japanese;
    for (size_t i = 2000; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(i * 13);
    const Damage damages[] = {
        {"truncated", japanese.substr(0, japanese.size() / 2)},
        {"cut after the header", japanese.substr(0, 1000)},
        {"garbage", std::string(50000, 'q')},
        {"empty", ""},
        {"glyph data overwritten", scrambled},
    };
    // The sans alone, for the size of the Latin part.
    const float latinWidth =
        Label::createWithSystemFont("Level 1", "Arial", 40)->contentSize().width;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        const std::filesystem::path root = root_ / d.name;
        std::filesystem::create_directories(root / "fonts");
        std::ofstream(root / "fonts" / "system-japanese.ttf", std::ios::binary) << d.bytes;
        std::filesystem::copy_file(latin, root / "fonts" / "system-latin.ttf");
        resources().setRoot(root.string());
        closeAllFonts();

        Logged logged;
        struct Plain : Layer {};
        auto layer = std::make_unique<Plain>();
        std::vector<std::pair<Vec2, Size>> drawn;
        float y = 1200;
        for (const char* font : {"Meiryo", "Arial", "Meiryo"}) {
            for (float size : {40.0f, 56.0f}) {
                auto label = Label::createWithSystemFont("Level 1 レベル", font, size);
                const Size s = label->contentSize();
                EXPECT_GT(s.width, latinWidth * size / 40 * 0.9f) << font << " " << size;
                EXPECT_GT(s.height, size * 0.8f) << font << " " << size;
                label->setPosition(400, y);
                drawn.push_back({{400, y}, s});
                layer->addChild(std::move(label));
                y -= 150;
            }
        }
        runLayer(std::move(layer));
        for (const auto& [centre, size] : drawn) EXPECT_GT(litPixels(stage(), centre, size), 150);
        ASSERT_EQ(logged.lines.size(), 1u) << "the damaged face is named once";
        EXPECT_NE(logged.lines[0].find("system-japanese.ttf"), std::string::npos)
            << logged.lines[0];
    }
}

// Each label asks which file a font name comes to, and the answer is kept: it must still follow
// the search paths when they change, and a file that arrives later (as the web page's later
// files do) once the fonts are closed.
TEST_F(FontFallbackTest, AFontNameIsLookedUpAgainWhenTheSearchPathsOrTheFilesChange) {
    Logged logged; // the names not found yet are reported
    const std::string latin = fontFileFor("Arial");
    std::filesystem::create_directories(root_ / "hands");
    std::filesystem::copy_file(latin, root_ / "hands" / "hand.ttf");
    EXPECT_EQ(fontFileFor("hand.ttf"), latin); // not below any search path yet
    resources().setSearchPaths({"hands"});
    EXPECT_TRUE(std::filesystem::equivalent(fontFileFor("hand.ttf"), root_ / "hands" / "hand.ttf"));

    EXPECT_EQ(fontFileFor("later.ttf"), latin);
    std::filesystem::copy_file(latin, root_ / "hands" / "later.ttf");
    closeAllFonts();
    EXPECT_TRUE(
        std::filesystem::equivalent(fontFileFor("later.ttf"), root_ / "hands" / "later.ttf"));
}
