#include "game/game_layer.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "select/level_layer.h"
#include "tests/select_screen/select_fixture.h"
#include "tests/support/screen_lookup.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using RoundTripTest = SelectScreenTest;

constexpr Vec2 kHintButton{533.333f, 211.667f};

TEST_F(RoundTripTest, SolvingLevelOneInRelaxClearsItAndOpensLevelTwo) {
    LevelLayer& s = open(PlayMode::Relax, 20);
    tap(onScreen(0));
    headless->wait(1.1);
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    // Level 1 takes nine moves; every hint plays the next move of a shortest solution.
    for (int i = 0;
         i < 9 && screenOnStack<GameLayer>() && !screenOnStack<GameLayer>()->solvedLayer(); ++i) {
        // Each hint costs one coin, so 20 coins fall to 11 after nine. The wait lets the move
        // finish before the next press.
        tap(kHintButton);
        headless->wait(0.5);
    }
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    ASSERT_NE(screenOnStack<GameLayer>()->solvedLayer(), nullptr) << "solved by the hints";
    // Goes past the first second after solving, in which a press is spent on the interstitial, so
    // that Back leaves the game.
    headless->wait(2);
    headless->key(Key::Back);
    headless->frames(2);
    ASSERT_EQ(screenOnStack<GameLayer>(), nullptr);
    ASSERT_EQ(stage().runningScene(), s.parent());

    // Level 1 has three stars, level 2 was opened by the pass and level 3 is still locked.
    EXPECT_EQ(g.rec.substr(0, 3), "3=-");
    EXPECT_EQ(store().getText(key::kRecRelax, ""), g.rec);
    ASSERT_TRUE(grid().starOf(0));
    EXPECT_EQ(grid().starOf(0)->imageName(), "star19.png");
    EXPECT_FALSE(grid().lockOf(1));
    EXPECT_EQ(grid().numberOf(1)->color(), (Color{0, 0, 0, 255}));
    EXPECT_TRUE(grid().lockOf(2));
    EXPECT_EQ(s.progressText()->text(), "1 / 100 cleared");
    EXPECT_EQ(s.coinText()->text(), "11");
    EXPECT_EQ(s.shownPage(), 0);
}

// In Challenge a number stands 10 units above its cell's centre, over its star. A pass must
// leave it there and move only the number of the level it opens, which loses its lock.
TEST_F(RoundTripTest, InChallengeAPassedLevelKeepsItsNumberAboveItsStar) {
    LevelLayer& s = open(PlayMode::Challenge, 20);
    const Vec2 built = numberAt(0) - onScreen(0);
    ASSERT_EQ(built, (Vec2{0, 10}));
    ASSERT_EQ(numberAt(1) - onScreen(1), (Vec2{0, -20}));
    tap(onScreen(0));
    headless->wait(1.1);
    for (int i = 0;
         i < 9 && screenOnStack<GameLayer>() && !screenOnStack<GameLayer>()->solvedLayer(); ++i) {
        tap(kHintButton);
        headless->wait(0.5);
    }
    ASSERT_NE(screenOnStack<GameLayer>()->solvedLayer(), nullptr) << "solved by the hints";
    headless->wait(2);
    headless->key(Key::Back);
    headless->frames(2);
    ASSERT_EQ(stage().runningScene(), s.parent());
    // Any result from 0 to 3 stars counts as a pass here.
    ASSERT_TRUE(g.rec[0] >= '0' && g.rec[0] <= '3') << g.rec[0];
    ASSERT_EQ(g.rec[1], '=');

    EXPECT_EQ(numberAt(0) - onScreen(0), built);
    EXPECT_TRUE(grid().starOf(0));
    // Level 2's number goes from 20 below the centre to the centre itself, not to the lift of 10
    // that open numbers get when the grid is built.
    EXPECT_EQ(numberAt(1), onScreen(1)) << "the level opened has its number refreshed";
    EXPECT_FALSE(grid().lockOf(1));
}

// A reset shows the whole grid again: every open level's number goes to its cell's centre,
// level 1's too, which the grid built 10 above it.
TEST_F(RoundTripTest, InChallengeAResetPutsEveryOpenNumberAtItsCellsCentre) {
    std::string rec(100, '-');
    rec.replace(0, 4, "32==");
    store().setText(key::kRecChallenge, rec);
    LevelLayer& s = open(PlayMode::Challenge, 20);
    ASSERT_EQ(numberAt(0) - onScreen(0), (Vec2{0, 10}));
    stage().pushScene(Scene::create());
    headless->frames(1);
    resetProgress(g);
    stage().popScene();
    headless->frames(2);
    EXPECT_EQ(numberAt(0), onScreen(0));
    for (int ix : {1, 2, 3}) {
        EXPECT_TRUE(grid().lockOf(ix)) << ix;
        EXPECT_EQ(numberAt(ix) - onScreen(ix), (Vec2{0, -20})) << ix;
    }
    EXPECT_FALSE(grid().starOf(0));
    EXPECT_EQ(s.progressText()->text().substr(0, 2), "0 ");
}

TEST_F(RoundTripTest, PassingALevelThatAResetLockedUnderThePlayTakesItsLockAway) {
    std::string rec(100, '-');
    // Level 1 is cleared and level 2 open, so the reset below has a star to remove and a level in
    // play to lock.
    rec.replace(0, 2, "3=");
    store().setText(key::kRecRelax, rec);
    open(PlayMode::Relax, 100);
    tap(onScreen(1));
    headless->wait(1.1);
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    // What the settings screen's reset does while this level is in play; the grid, covered,
    // shows it when it comes back on top.
    resetProgress(g);
    for (int i = 0;
         i < 60 && screenOnStack<GameLayer>() && !screenOnStack<GameLayer>()->solvedLayer(); ++i) {
        tap(kHintButton);
        headless->wait(0.3);
    }
    ASSERT_NE(screenOnStack<GameLayer>()->solvedLayer(), nullptr) << "solved by the hints";
    // The pass writes over the '-' that the reset put here, so on return the cell needs a star and
    // no lock.
    ASSERT_EQ(g.rec[1], '3');
    headless->wait(1.1);
    headless->key(Key::Back);
    headless->frames(2);
    ASSERT_EQ(screenOnStack<GameLayer>(), nullptr);
    EXPECT_TRUE(grid().starOf(1));
    EXPECT_FALSE(grid().lockOf(1));
    EXPECT_FALSE(grid().starOf(0)) << "the reset shows on return";
}

TEST_F(RoundTripTest, PlayingOnIntoTheNextPageShowsThatPageOnReturn) {
    // Level 20 ends page 0; its pass opens level 21, the first of page 1.
    std::string rec(100, '-');
    // Writes '=' over the first 20 characters, so the length stays 100 and level 21, at index 20,
    // is still locked.
    rec.replace(0, 20, 20, '=');
    store().setText(key::kRecRelax, rec);
    LevelLayer& s = open(PlayMode::Relax, 100);
    tap(onScreen(19));
    headless->wait(1.1);
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    for (int i = 0;
         i < 30 && screenOnStack<GameLayer>() && !screenOnStack<GameLayer>()->solvedLayer(); ++i) {
        tap(kHintButton);
        headless->wait(0.3);
    }
    ASSERT_NE(screenOnStack<GameLayer>()->solvedLayer(), nullptr) << "solved by the hints";
    // Past the second in which a press would only take the interstitial's turn.
    headless->wait(1.5);
    ImageButton& next = *screenOnStack<GameLayer>()->solvedLayer()->nextButton();
    // The tap goes to the button's centre, converted from its own coordinates to the screen's.
    tap(next.toWorld({next.contentSize().width / 2, next.contentSize().height / 2}));
    headless->frames(2);
    ASSERT_EQ(g.qix, 20);
    EXPECT_EQ(s.shownPage(), 0) << "the grid follows only when the game screen goes";

    headless->key(Key::Back);
    headless->frames(2);
    ASSERT_EQ(screenOnStack<GameLayer>(), nullptr);
    // Gives the turn to page 20 / 20 = 1 time to finish, so that the grid rests at -800.
    headless->wait(0.6);
    EXPECT_EQ(s.shownPage(), 1);
    EXPECT_FLOAT_EQ(grid().position().x, -800);
    EXPECT_EQ(s.pageDots()[1]->imageName(), "dot_orange.png");
    EXPECT_TRUE(s.prevArrow()->isEnabled());
    EXPECT_TRUE(s.nextArrow()->isEnabled());
    EXPECT_EQ(store().getInt(key::kLastPageRelax, -1), 1);
    EXPECT_FALSE(grid().lockOf(20)) << "opened by the pass of level 20";
    EXPECT_TRUE(grid().starOf(19));
}

} // namespace
