// The rewarded video without a screen: the offer's text, and the coins of a watched video
// handed to the newest listener.
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "levels/video_reward.h"
#include "platform/nodes/label.h"
#include "tests/levels_ads/ads_fixture.h"

#include <climits>
#include <string>
#include <vector>

using namespace platform;

// The reason is put in front of the offer unchanged, so a caller must end it with its own line
// break; an empty reason leaves the offer alone.
TEST(RewardedOfferText, ReadsTheSameInBothLanguagesAsTheScreensExpect) {
    struct Case {
        std::string text;
        bool japanese;
        std::string message;
    };
    for (const Case& c : {
             Case{"", false, "Would you like to watch video ads\nand get 10 coins ?"},
             Case{"", true, "動画広告をみて、コインを10枚ゲット\nしますか？"},
             Case{"cann't be unlocked because of No Coins.\n", false,
                  "cann't be unlocked because of No Coins.\nWould you like to watch video "
                  "ads\nand get 10 coins ?"},
             Case{"所持コイン数が0なのでヒントを使えません。\n", true,
                  "所持コイン数が0なのでヒントを使えません。\n動画広告をみて、コインを10枚ゲット\n"
                  "しますか？"},
         })
        EXPECT_EQ(rewardedOfferMessage(c.text, c.japanese), c.message);
}

using VideoRewardTest = AdsTest;

TEST_F(VideoRewardTest, RewardAddsTenCoinsStoresThemAndShowsThem) {
    struct Case {
        std::int32_t before, after;
    };
    auto label = Label::createWithSystemFont("?", "Arial", 30);
    // The sum stops at INT_MAX instead of overflowing: from INT_MAX - 10 the ten coins just fit,
    // from INT_MAX - 3 only three do, and a full purse stays as it is.
    for (Case c : {Case{0, 10}, Case{95, 105}, Case{INT_MAX - 10, INT_MAX},
                   Case{INT_MAX - 3, INT_MAX}, Case{INT_MAX, INT_MAX}}) {
        g.coins = c.before;
        // Clearing the label each round proves that this round's listener wrote the text checked
        // below.
        label->setText("?");
        // The listener reads g.coins when it is called, so a label showing the new sum also proves
        // that the coins are added before the listener hears of them.
        RewardListener screen([&] { label->setText(std::to_string(g.coins)); });
        deliverVideoReward(g);
        EXPECT_EQ(g.coins, c.after) << c.before;
        // The default of -1 is no possible result here, so a key that was not stored cannot pass
        // for 0 coins.
        EXPECT_EQ(store().getInt(key::kCoins, -1), c.after) << c.before;
        EXPECT_EQ(label->text(), std::to_string(c.after)) << c.before;
    }
    RewardListener noLabel({}); // a screen without a coin label
    deliverVideoReward(g);
    EXPECT_EQ(g.coins, INT_MAX);
}

TEST_F(VideoRewardTest, OnlyTheNewestListenerHearsOfAReward) {
    std::vector<std::string> told;
    RewardListener select([&] { told.push_back("select"); });
    {
        RewardListener game([&] { told.push_back("game"); });
        deliverVideoReward(g);
    }
    // The inner scope has ended and taken its listener with it, so the older one is the newest
    // again. Two deliveries make 20 coins, ten each, however many listeners are alive.
    deliverVideoReward(g);
    EXPECT_EQ(told, (std::vector<std::string>{"game", "select"}));
    EXPECT_EQ(g.coins, 20);
}
