#include "game/game_layer.h"
#include "game/shared_random.h"
#include "platform/access/access_prefs.h"
#include "tests/game_screen/screen_fixture.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using platform::Node;

namespace {

class HighContrastTest : public ScreenTest {
protected:
    void TearDown() override {
        platform::setAccessPrefs({});
        ScreenTest::TearDown();
    }
    std::vector<std::uint8_t> pixels() {
        h->frames(1);
        SDL_Surface* s = h->stage().captureDesignFrame();
        std::vector<std::uint8_t> out;
        if (!s) return out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * s->format->BytesPerPixel);
        }
        SDL_FreeSurface(s);
        return out;
    }
    static void collect(Node& n, std::vector<Node*>& out) {
        if (n.isHighContrastOnly()) out.push_back(&n);
        for (Node* c : n.children()) collect(*c, out);
    }
};

TEST_F(HighContrastTest, TheDefaultLookIsThePictureWithoutTheContrastNodes) {
    g_mt.seed(7);
    GameLayer& s = open(PlayMode::Relax);
    const std::vector<std::uint8_t> plain = pixels();
    ASSERT_FALSE(plain.empty());

    platform::AccessPrefs prefs;
    prefs.highContrast = true;
    platform::setAccessPrefs(prefs);
    const std::vector<std::uint8_t> contrast = pixels();
    ASSERT_EQ(contrast.size(), plain.size());
    EXPECT_NE(contrast, plain);

    // Off again, the same picture to the byte; and the same once the look's own nodes (a
    // pattern per piece, the board's plain ground) are gone from the tree.
    platform::setAccessPrefs({});
    EXPECT_EQ(pixels(), plain);
    std::vector<Node*> only;
    collect(*s.parent(), only);
    EXPECT_EQ(only.size(), 12u); // level 1's eleven pieces and the ground
    for (Node* n : only) n->removeFromParent();
    EXPECT_EQ(pixels(), plain);
}

} // namespace
