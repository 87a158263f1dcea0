#include "game/game_layer.h"
#include "levels/store_keys.h"
#include "tests/select_screen/select_fixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using RoundTripTest = SelectScreenTest;

constexpr Vec2 kHintButton{533.333f, 211.667f};

TEST_F(RoundTripTest, SolvingLevelOneInRelaxClearsItAndOpensLevelTwo) {
    LevelLayer& s = open(PlayMode::Relax, 20);
    tap(onScreen(0));
    headless->wait(1.1);
    ASSERT_NE(g.gameLayer, nullptr);
    // Level 1 takes nine moves; every hint plays the next move of a shortest solution.
    for (int i = 0; i < 9 && g.gameLayer && !g.gameLayer->solvedLayer(); ++i) {
        tap(kHintButton);
        headless->wait(0.5);
    }
    ASSERT_NE(g.gameLayer, nullptr);
    ASSERT_NE(g.gameLayer->solvedLayer(), nullptr) << "solved by the hints";
    headless->wait(2);
    headless->key(Key::Back);
    headless->frames(2);
    ASSERT_EQ(g.gameLayer, nullptr);
    ASSERT_EQ(stage().runningScene(), s.parent());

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

} // namespace
