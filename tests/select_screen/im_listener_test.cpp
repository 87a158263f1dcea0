/*
 * Calls the IMListener's ad callbacks by hand and checks what reaches the recorded ad calls, the
 * coins, the store and the open screens. The unit name decides how an ad event is handled, while a
 * reward depends on which screen is on the stage stack, so the reward tests open or pop screens
 * first. All of them share the fixture's g, whose coins start at the number given to open().
 */
#include "game/game_layer.h"
#include "levels/im_listener.h"
#include "levels/store_keys.h"
#include "select/level_layer.h"
#include "tests/select_screen/select_fixture.h"
#include "tests/support/screen_lookup.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using IMListenerTest = SelectScreenTest;

TEST_F(IMListenerTest, InitInstallsTheListenerOnTheNetwork) {
    g.initIMListener();
    ASSERT_NE(ads.listener, nullptr);
    EXPECT_NE(dynamic_cast<IMListener*>(ads.listener), nullptr);
}

TEST_F(IMListenerTest, ABannerIsShownWhenItArrivesWithoutMarkingItShown) {
    IMListener listener(g);
    // Full-screen units must not show themselves on loading; of the three, only the banner unit
    // does.
    listener.adViewDidReceiveAd("gameover");
    listener.adViewDidReceiveAd("rewarded");
    EXPECT_TRUE(ads.calls.empty());
    listener.adViewDidReceiveAd("home");
    EXPECT_EQ(ads.calls, std::vector<std::string>{"show home"});
    EXPECT_FALSE(g.bannerShown);
}

TEST_F(IMListenerTest, FullScreenAdsAreAskedForAgainAsTheyClose) {
    IMListener listener(g);
    struct Case {
        const char* unit;
        std::vector<std::string> calls;
    } cases[] = {{"gameover", {"cache gameover"}}, {"rewarded", {"cache rewarded"}}, {"home", {}}};
    // The callbacks run together and the log is compared as a whole, so a second request for the
    // same unit would fail.
    for (const Case& c : cases) {
        ads.calls.clear();
        listener.adViewWillDismissScreen(c.unit);
        listener.adViewDidDismissScreen(c.unit);
        listener.adViewWillPresentScreen(c.unit);
        listener.adViewWillLeaveApplication(c.unit);
        listener.adViewDidFailToReceiveAdWithError(c.unit, "no fill");
        EXPECT_EQ(ads.calls, c.calls) << c.unit;
    }
}

TEST_F(IMListenerTest, RewardGoesToTheLevelScreenWhenNoGameScreenIsOpen) {
    LevelLayer& s = open(PlayMode::Relax, 4);
    IMListener listener(g);
    // The reported amount is ignored: 10, 3 and 250 each add 10, taking the coins from 4 to 14, 24
    // and 34.
    for (double amount : {10.0, 3.0, 250.0}) {
        const int before = g.coins;
        listener.reward("rewarded", "coins", amount);
        EXPECT_EQ(g.coins, before + 10) << amount;
        EXPECT_EQ(store().getInt(key::kCoins, -1), g.coins);
        headless->frames(1);
        EXPECT_EQ(s.coinText()->text(), std::to_string(g.coins));
    }
}

TEST_F(IMListenerTest, RewardGoesToTheGameScreenWhenOneIsOpen) {
    LevelLayer& s = open(PlayMode::Relax, 4);
    tap(onScreen(0));
    headless->wait(1.1);
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    IMListener listener(g);
    listener.reward("rewarded", "coins", 10);
    EXPECT_EQ(g.coins, 14);
    headless->frames(1);
    EXPECT_EQ(screenOnStack<GameLayer>()->coinLabel()->text(), "14");
    EXPECT_EQ(s.coinText()->text(), "4") << "the level screen catches up when it shows again";
}

TEST_F(IMListenerTest, RewardAfterTheScreensHaveGoneAddsNothing) {
    open(PlayMode::Relax, 4);
    stage().popScene();
    headless->frames(1);
    ASSERT_EQ(screenOnStack<LevelLayer>(), nullptr);
    IMListener(g).reward("rewarded", "coins", 10);
    EXPECT_EQ(g.coins, 4);
    // Getting the default -1 back shows that no coin count was written either.
    EXPECT_EQ(store().getInt(key::kCoins, -1), -1);
}

} // namespace
