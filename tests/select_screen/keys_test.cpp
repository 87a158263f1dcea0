// The level grid by keyboard, through the stage's real key presses: a focus on the cells that
// crosses page edges, Enter as a tap, Page Up and Page Down, and Tab to the buttons.
#include "game/game_layer.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "tests/select_screen/select_fixture.h"
#include "tests/support/screen_lookup.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class GridKeysTest : public SelectScreenTest {
protected:
    void stroke(Key k, char letter = 0) {
        KeyPress p;
        p.key = k;
        p.letter = letter;
        headless->stroke(p);
        headless->frames(1);
    }
    bool frameShown() { return screen().cellFocus() && screen().cellFocus()->isVisible(); }
    Scene& scene() { return *stage().runningScene(); }
};

TEST_F(GridKeysTest, ArrowsMoveTheFocusBetweenCellsAndOverPageEdges) {
    LevelLayer& s = open(PlayMode::Relax);
    EXPECT_FALSE(frameShown());
    stroke(Key::Down); // the first key only shows the focus, on the level played last
    ASSERT_TRUE(frameShown());
    EXPECT_EQ(s.focusedLevel(), 0);
    struct Step {
        Key key;
        int level, page;
    };
    const Step steps[] = {
        {Key::Left, 0, 0}, // no page before the first
        {Key::Up, 0, 0},    {Key::Right, 1, 0},  {Key::Down, 5, 0},  {Key::Right, 6, 0},
        {Key::Right, 7, 0}, {Key::Right, 24, 1}, // over the edge: the next page turns
        {Key::Left, 7, 0},  {Key::Down, 11, 0},  {Key::Down, 15, 0}, {Key::Down, 19, 0},
        {Key::Down, 19, 0}, // the bottom row
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(static_cast<int>(st.key));
        stroke(st.key);
        EXPECT_EQ(s.focusedLevel(), st.level);
        EXPECT_EQ(s.shownPage(), st.page);
        settle();
        EXPECT_TRUE(frameShown());
        EXPECT_EQ(s.cellFocus()->position() + grid().position(), onScreen(st.level));
        EXPECT_EQ(s.cellFocus()->contentSize().width, onScreen(1).x - onScreen(0).x);
    }
    EXPECT_EQ(g.qix, 0) << "moving the focus opens nothing";
    // A touch hides the frame; the next key brings it back where it was.
    tap({400, 60});
    EXPECT_FALSE(frameShown());
    stroke(Key::Up);
    EXPECT_TRUE(frameShown());
    EXPECT_EQ(s.focusedLevel(), 19);
}

TEST_F(GridKeysTest, EnterAndSpaceDoWhatATapDoes) {
    // An open level opens in the game screen and is stored as the last one.
    LevelLayer& s = open(PlayMode::Relax, 1);
    g.rec[1] = '=';
    stroke(Key::Right);
    stroke(Key::Right);
    stroke(Key::Enter);
    headless->wait(1.2);
    EXPECT_EQ(g.qix, 1);
    EXPECT_EQ(store().getInt(g.qixKey, -1), 1);
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    stage().popScene();
    headless->frames(2);

    // A locked one offers the unlock; while the box is open the cells and pages keep still.
    stroke(Key::Right);
    EXPECT_EQ(s.focusedLevel(), 2);
    stroke(Key::Space);
    ASSERT_TRUE(s.openBox());
    EXPECT_EQ(boxMessage(), "Do you use 1 coin to release the lock ?");
    EXPECT_FALSE(frameShown());
    stroke(Key::Right);
    stroke(Key::PageDown);
    EXPECT_EQ(s.focusedLevel(), 2);
    EXPECT_EQ(s.shownPage(), 0);
    stroke(Key::Other, 'y');
    EXPECT_FALSE(s.openBox());
    EXPECT_EQ(g.rec[2], '=');
    EXPECT_EQ(g.coins, 0);
    EXPECT_TRUE(frameShown());

    // With no coins left a locked level offers the video instead.
    stroke(Key::Right);
    stroke(Key::Enter);
    ASSERT_TRUE(s.openBox());
    EXPECT_EQ(boxMessage().rfind("cann't be unlocked", 0), 0u);
}

// Back from the game screen after playing on to the next level, the keys start at the level
// played last (the highlighted cell), not where the focus stood before the game.
TEST_F(GridKeysTest, BackFromAGameTheFocusStartsAtTheLevelPlayedLast) {
    LevelLayer& s = open(PlayMode::Relax, 20);
    stroke(Key::Down);
    ASSERT_EQ(s.focusedLevel(), 0);
    stroke(Key::Enter);
    headless->wait(1.2);
    for (int i = 0;
         i < 9 && screenOnStack<GameLayer>() && !screenOnStack<GameLayer>()->solvedLayer(); ++i) {
        tap({533.333f, 211.667f}); // the hint button
        headless->wait(0.5);
    }
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    ASSERT_NE(screenOnStack<GameLayer>()->solvedLayer(), nullptr) << "solved by the hints";
    headless->wait(0.5);
    tap({506.667f, 422.667f}); // the dialog's next button
    headless->wait(1.2);
    ASSERT_EQ(g.qix, 1) << "level 2 in play";
    headless->key(Key::Back);
    headless->frames(2);
    ASSERT_EQ(stage().runningScene(), s.parent());
    stroke(Key::Down);
    EXPECT_TRUE(frameShown());
    EXPECT_EQ(s.focusedLevel(), 1);
}

TEST_F(GridKeysTest, PageKeysTurnPagesLikeTheArrowButtons) {
    LevelLayer& s = open(PlayMode::Relax);
    stroke(Key::Down);
    stroke(Key::Right); // level 2
    stroke(Key::PageUp);
    EXPECT_EQ(s.shownPage(), 0);
    for (int p = 1; p <= 4; ++p) {
        stroke(Key::PageDown);
        EXPECT_EQ(s.shownPage(), p);
    }
    stroke(Key::PageDown);
    settle();
    EXPECT_EQ(s.shownPage(), 4);
    EXPECT_EQ(store().getInt(g.lpKey, -1), 4);
    EXPECT_FALSE(s.nextArrow()->isEnabled());
    // The focus keeps its place on the page shown.
    EXPECT_EQ(s.focusedLevel(), 81);
    EXPECT_EQ(s.cellFocus()->position() + grid().position(), onScreen(81));
    stroke(Key::PageUp);
    settle();
    EXPECT_EQ(s.shownPage(), 3);
    EXPECT_EQ(s.focusedLevel(), 61);
}

TEST_F(GridKeysTest, TabGoesRoundTheButtonsAndBackToTheCells) {
    LevelLayer& s = open(PlayMode::Relax);
    stroke(Key::Down);
    stroke(Key::Tab);
    FocusRing& ring = stage().focusRing();
    EXPECT_TRUE(ring.showsIn(scene()));
    EXPECT_FALSE(frameShown());
    // On the first page the disabled arrow to the page before takes no focus.
    const std::vector<Button*> buttons = FocusRing::candidates(scene());
    EXPECT_EQ(buttons.size(), 4u);
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), s.prevArrow()), 0);
    stroke(Key::Down); // the ring's, not the cells'
    EXPECT_EQ(s.focusedLevel(), 0);
    while (ring.focusedIn(scene()) != buttons.back()) stroke(Key::Tab);
    stroke(Key::Tab);
    EXPECT_FALSE(ring.isShown());
    EXPECT_TRUE(frameShown());
    stroke(Key::Right);
    EXPECT_EQ(s.focusedLevel(), 1);
    // Shift+Tab from the first button goes back to the cells too.
    stroke(Key::Tab);
    KeyPress back;
    back.key = Key::Tab;
    back.shift = true;
    headless->stroke(back);
    headless->frames(1);
    EXPECT_FALSE(ring.isShown());
    EXPECT_TRUE(frameShown());
}

} // namespace
