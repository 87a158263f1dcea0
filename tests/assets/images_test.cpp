#include "tests/assets/asset_tree.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <memory>

namespace assets_test {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Decoded and converted to one known layout, so pixels can be compared byte for byte.
Surface loadRgba(const std::filesystem::path& path) {
    Surface raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

Uint8 alphaAt(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint8*>(s.pixels)[y * s.pitch + x * 4 + 3];
}

struct AlphaCounts {
    long transparent = 0; // alpha 0
    long partial = 0;     // between 0 and 255
};

AlphaCounts countAlpha(const SDL_Surface& s) {
    AlphaCounts counts;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const Uint8 a = alphaAt(s, x, y);
            if (a == 0)
                ++counts.transparent;
            else if (a < 255)
                ++counts.partial;
        }
    return counts;
}

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError(); }
    void TearDown() override { IMG_Quit(); }
};

TEST_F(ImageFiles, EveryManifestFileIsInTheBuiltTree) {
    const auto entries = readManifest();
    ASSERT_FALSE(entries.empty());
    for (const auto& entry : entries)
        EXPECT_TRUE(resolveAsset(entry.name).has_value()) << entry.name << " not found";
}

TEST_F(ImageFiles, DecodeWithTheirSizeAndTransparency) {
    for (const auto& entry : readManifest()) {
        if (!endsWith(entry.name, ".png")) continue;
        SCOPED_TRACE(entry.name);
        const auto path = resolveAsset(entry.name);
        ASSERT_TRUE(path.has_value());
        Surface raw(IMG_Load(path->c_str()), SDL_FreeSurface);
        ASSERT_TRUE(raw) << IMG_GetError();
        if (entry.width != 0) {
            EXPECT_EQ(raw->w, entry.width);
            EXPECT_EQ(raw->h, entry.height);
        }
        const auto rgba = loadRgba(*path);
        ASSERT_TRUE(rgba);
        const auto counts = countAlpha(*rgba);
        if (entry.alpha == ManifestEntry::Alpha::Needed) {
            EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(raw->format->format) || raw->format->Amask != 0)
                << "no alpha channel";
            EXPECT_GT(counts.transparent + counts.partial, 0) << "nothing is transparent";
        } else if (entry.alpha == ManifestEntry::Alpha::Opaque) {
            // Backgrounds and block faces are stretched over other things: a hole would show.
            EXPECT_EQ(counts.transparent + counts.partial, 0) << "has see-through pixels";
        }
    }
}

// The game swaps these pictures in place: a variant drawn even one pixel off would make the
// girl jump at every blink. Only the eyes and the mouth may differ.
TEST_F(ImageFiles, GirlVariantsLineUpWithTheirBasePicture) {
    const struct {
        const char* base;
        const char* variant;
    } pairs[] = {
        {"girl-color.png", "girl-color-blink.png"},
        {"girl-color.png", "girl-color-smile.png"},
        {"girl-line.png", "girl-line-blink.png"},
        {"girl-line.png", "girl-line-smile.png"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.variant);
        const auto base = resolveAsset(pair.base);
        const auto variant = resolveAsset(pair.variant);
        ASSERT_TRUE(base && variant);
        const auto a = loadRgba(*base);
        const auto b = loadRgba(*variant);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        // A shift of flat artwork changes only its edges, too few pixels to show in a count:
        // the card's frame and outer hair, well away from the face, must match exactly.
        const int margin = a->w / 8;
        long differing = 0;
        long differingNearEdge = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w; ++x) {
                if (SDL_memcmp(rowA + x * 4, rowB + x * 4, 4) == 0) continue;
                ++differing;
                if (x < margin || y < margin || x >= a->w - margin || y >= a->h - margin)
                    ++differingNearEdge;
            }
        }
        const long total = static_cast<long>(a->w) * a->h;
        EXPECT_GT(differing, 0) << "the variant shows nothing new";
        EXPECT_LT(differing, total / 10) << "more than the face changed";
        EXPECT_EQ(differingNearEdge, 0) << "the variant is not drawn in the same place";
    }
}

// Shape 5 draws the L as it is and shape 6 turns it by 180 degrees, with the bevel following
// the left column and the bottom row: any other cut of the picture would not match its piece.
TEST_F(ImageFiles, LBlockCoversTheLeftColumnAndTheBottomRow) {
    const auto path = resolveAsset("images/green-L.png");
    ASSERT_TRUE(path.has_value());
    const auto block = loadRgba(*path);
    ASSERT_TRUE(block);
    const int cell = block->w / 2;
    const struct {
        int column, row;
        Uint8 alpha;
    } cells[] = {{0, 0, 255}, {1, 0, 0}, {0, 1, 255}, {1, 1, 255}};
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.column << "," << c.row);
        for (const int inset : {4, cell / 2, cell - 5})
            EXPECT_EQ(alphaAt(*block, c.column * cell + inset, c.row * cell + inset), c.alpha);
    }
}

} // namespace
} // namespace assets_test
