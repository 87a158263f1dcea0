#include "game/game_layer.h"
#include "platform/access/access_prefs.h"
#include "platform/particles/flower_emitter.h"
#include "play/board_geometry.h"
#include "tests/game_screen/screen_fixture.h"

#include <gtest/gtest.h>
#include <string>

using platform::Node;
using platform::Vec2;

namespace {

class ReducedMotionTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setReducedMotion(true);
    }
    void TearDown() override {
        platform::setAccessPrefs({});
        ScreenTest::TearDown();
    }
    static void setReducedMotion(bool on) {
        platform::AccessPrefs prefs = platform::accessPrefs();
        prefs.reducedMotion = on;
        platform::setAccessPrefs(prefs);
    }
    int emitters(Node& root) {
        int n = 0;
        for (Node* c : root.children()) n += dynamic_cast<platform::FlowerEmitter*>(c) ? 1 : 0;
        return n;
    }
};

TEST_F(ReducedMotionTest, SolvedByHintsWithShortStepsNoFlowersAndTheSameCounts) {
    GameLayer& s = open(PlayMode::Challenge, 0, 50);
    int presses = 0;
    while (!s.solvedLayer() && presses < 40) {
        pressHint();
        // A step, not a glide: the piece stands on its cell after three frames.
        h->frames(4);
        for (int slot = kFirstCell; slot <= kLastCell; ++slot) {
            // The girl of a solved board is on her way out.
            if (Piece* p = s.pieceAt(slot); p && !(s.solvedLayer() && p->shape() == 1)) {
                EXPECT_EQ(p->position(), pieceCentre(slot, p->shape())) << slot;
            }
        }
        ++presses;
    }
    SolvedLayer* dlg = s.solvedLayer();
    ASSERT_NE(dlg, nullptr);
    // The same verdict and stars as with motion: a hint costs the third star.
    EXPECT_EQ(dlg->numStars(), 2);
    EXPECT_EQ(dlg->verdict()->text(), "Exellent !!!");
    EXPECT_EQ(emitters(*dlg), 0);
    EXPECT_EQ(dlg->starEffect(), nullptr);
    // The dialog and the girl are where they end within a few frames, with no bounce.
    h->frames(4);
    EXPECT_EQ(dlg->position(), (Vec2{0, 0}));
    EXPECT_NEAR(s.girlPiece()->position().y, 503 - 700, 1.0f);
}

TEST_F(ReducedMotionTest, TheGirlNeverBlinksAndShutEyesOpenWhenTheWishComes) {
    setReducedMotion(false);
    GameLayer& s = open(PlayMode::Relax);
    ASSERT_NE(s.girlSprite(), nullptr);
    bool shut = false;
    for (int f = 0; f < 8 * 60 && !shut; ++f) {
        h->frames(1);
        shut = s.girlSprite()->imageName() == "girl-color-blink.png";
    }
    ASSERT_TRUE(shut);
    setReducedMotion(true);
    h->frames(1);
    EXPECT_EQ(s.girlSprite()->imageName(), "girl-color.png");
    for (int f = 0; f < 10 * 60; ++f) {
        h->frames(1);
        ASSERT_EQ(s.girlSprite()->imageName(), "girl-color.png") << f;
    }
}

TEST_F(ReducedMotionTest, DraggedPieceSnapsInAStep) {
    GameLayer& s = open(PlayMode::Relax);
    // Level 1's square below the girl, half a cell down and let go: it snaps to the cell below.
    h->down(cellCentre(3, 1));
    h->frames(1);
    h->move(cellCentre(3, 1) + Vec2{0, -100});
    h->frames(1);
    h->up(cellCentre(3, 1) + Vec2{0, -100});
    h->frames(4);
    const int slot = 6 + 5 * 4 + 1;
    ASSERT_NE(s.pieceAt(slot), nullptr);
    EXPECT_EQ(s.pieceAt(slot)->position(), pieceCentre(slot, s.pieceAt(slot)->shape()));
}

} // namespace
