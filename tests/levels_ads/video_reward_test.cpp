// The rewarded video without a screen: the offer's text, and the coins of a watched video
// while a screen that offers it is open, noted as a change of the model.
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "levels/video_reward.h"
#include "platform/nodes/label.h"
#include "tests/levels_ads/ads_fixture.h"

#include <climits>
#include <string>
#include <vector>

using namespace platform;

TEST(RewardedOfferText, ReadsTheSameInBothLanguagesAsTheScreensExpect) {
    struct Case {
        std::string text;
        bool japanese;
        std::string message;
    };
    // The text is put in front of the offer as it is, with nothing between them, so a caller's
    // text must end with its own line break.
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

TEST_F(VideoRewardTest, RewardAddsTenCoinsStoresThemAndNotesTheChange) {
    struct Case {
        std::int32_t before, after;
    };
    // A reward is paid only while a listener like this one exists, so it has to outlive the loop.
    RewardListener screen;
    // The sum stops at INT_MAX instead of overflowing: from INT_MAX - 3 only 3 of the 10 coins
    // fit.
    for (Case c : {Case{0, 10}, Case{95, 105}, Case{INT_MAX - 10, INT_MAX},
                   Case{INT_MAX - 3, INT_MAX}, Case{INT_MAX, INT_MAX}}) {
        ctx.coins = c.before;
        // Taken after the coins are set by hand, so only the delivery can count as the change.
        const ModelChanges::Revision shown = ctx.changes.revision();
        deliverVideoReward(ctx);
        EXPECT_EQ(ctx.coins, c.after) << c.before;
        EXPECT_EQ(store().getInt(key::kCoins, -1), c.after) << c.before;
        // This holds even for the last case, where the coins were full and the count stays the
        // same.
        EXPECT_TRUE(ctx.changes.changedSince(ModelPart::Coins, shown)) << c.before;
        EXPECT_FALSE(ctx.changes.changedSince(ModelPart::Record, shown)) << c.before;
    }
}

TEST_F(VideoRewardTest, ARewardWithNoScreenThatOffersItOpenIsDropped) {
    ctx.coins = 3;
    {
        RewardListener select;
        {
            // Two listeners are now open, yet a delivery pays once: 3 + 10 here and + 10 after
            // this one closes make 23, where a payment per listener would give 33.
            RewardListener game;
            deliverVideoReward(ctx);
        }
        deliverVideoReward(ctx);
    }
    EXPECT_EQ(ctx.coins, 23);
    const ModelChanges::Revision shown = ctx.changes.revision();
    // No listener is left, so neither the coins nor the revision of their part moves.
    deliverVideoReward(ctx);
    EXPECT_EQ(ctx.coins, 23);
    EXPECT_FALSE(ctx.changes.changedSince(ModelPart::Coins, shown));
}
