// The rewarded-video offer: its texts, its answers tapped on the real box, and the reward.
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "levels/video_reward.h"
#include "platform/menu/menu.h"
#include "tests/select_ads/ads_fixture.h"
#include "ui/rewarded_offer.h"

#include <climits>
#include <vector>

using namespace platform;

namespace {

// The box's buttons, left to right.
std::vector<Vec2> buttonPlaces(const CMessageBox& box) {
    // The positions are handed to tap() unchanged, so the tests count on the box and its menu
    // adding no offset. Index 0 is yes and index 1 is no.
    std::vector<Vec2> out;
    for (Node* n : box.children())
        if (std::string(n->kind()) == "menu")
            for (Node* b : n->children()) out.push_back(b->position());
    return out;
}

// Looks at the box's direct children only and needs the whole text to match, line breaks included.
bool showsText(const CMessageBox& box, const std::string& text) {
    for (Node* n : box.children())
        if (auto* l = dynamic_cast<Label*>(n); l && l->text() == text) return true;
    return false;
}

} // namespace

// The text passed in goes in front of the fixed question and must bring its own line break. An
// empty text leaves the question alone.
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

class RewardedOfferTest : public AdsTest {
protected:
    // Opens the offer on the screen at z 4, recording answers and closing it as a screen does.
    void openOffer(const std::string& text) {
        // The callback reads box_, which is assigned only when openRewardedOffer() returns, so an
        // answer must not arrive before then. Closing empties box_, and the tests below rely on
        // that to see that the box has gone.
        box_ = openRewardedOffer(*screen_, 4, text, [this](std::int32_t r) {
            answers_.push_back(r);
            closeRewardedOffer(box_, r);
        });
        headless_.frames(1);
    }

    Ref<CMessageBox> box_;
    std::vector<std::int32_t> answers_;
};

TEST_F(RewardedOfferTest, OpensAYesNoBoxTitledQuilvaneInTheGamesLanguage) {
    store().setInt(key::kLanguageJapanese, 1);
    openOffer("");
    ASSERT_TRUE(box_);
    EXPECT_EQ(box_->parent(), screen_);
    EXPECT_EQ(box_->zOrder(), 4);
    EXPECT_TRUE(showsText(*box_, "Quilvane"));
    EXPECT_TRUE(showsText(*box_, "動画広告をみて、コインを10枚ゲット\nしますか？"));
    EXPECT_EQ(buttonPlaces(*box_).size(), 2u);
}

TEST_F(RewardedOfferTest, YesShowsTheVideoAndAsksForTheNext) {
    load(kRewardedAd);
    openOffer("");
    headless_.tap(buttonPlaces(*box_)[0]);
    EXPECT_EQ(answers_, (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(box_);
    ASSERT_TRUE(network_->presented());
    EXPECT_EQ(network_->presented()->unit, kRewardedAd);
    // The video on show has been used up, so the next one must already be loading.
    EXPECT_EQ(network_->state(kRewardedAd), SimulatedAdNetwork::UnitState::Loading);
}

TEST_F(RewardedOfferTest, NoAndTheBackKeyShowNothing) {
    // The back key has to give the same answer as the no button, 0, and leave the loaded video
    // unspent for a later offer.
    for (bool backKey : {false, true}) {
        load(kRewardedAd);
        answers_.clear();
        openOffer("");
        if (backKey)
            headless_.key(Key::Back);
        else
            headless_.tap(buttonPlaces(*box_)[1]);
        EXPECT_EQ(answers_, (std::vector<std::int32_t>{0}));
        EXPECT_FALSE(box_);
        EXPECT_FALSE(network_->presented());
        EXPECT_EQ(network_->state(kRewardedAd), SimulatedAdNetwork::UnitState::Loaded);
    }
}

// No video is loaded first, so yes has nothing to present. The unit must still end up Loading, so
// that a later offer can have one.
TEST_F(RewardedOfferTest, YesWithNoVideoLoadedShowsNothingAndStillAsks) {
    openOffer("");
    headless_.tap(buttonPlaces(*box_)[0]);
    EXPECT_FALSE(box_);
    EXPECT_FALSE(network_->presented());
    EXPECT_EQ(network_->state(kRewardedAd), SimulatedAdNetwork::UnitState::Loading);
}

TEST_F(RewardedOfferTest, RewardAddsTenCoinsStoresThemAndShowsThem) {
    struct Case {
        std::int32_t before, after;
    };
    auto label = Label::createWithSystemFont("?", "Arial", 30);
    // The sum stops at INT_MAX instead of overflowing: from INT_MAX - 3 only three of the ten
    // coins are added, while INT_MAX - 10 takes all ten.
    for (Case c : {Case{0, 10}, Case{95, 105}, Case{INT_MAX - 10, INT_MAX},
                   Case{INT_MAX - 3, INT_MAX}, Case{INT_MAX, INT_MAX}}) {
        g.coins = c.before;
        // Three cases end at the same number, so without this reset a label left from the case
        // before could pass unnoticed.
        label->setText("?");
        // Lives for one round of the loop, so the next case starts with a listener of its own.
        RewardListener screen([&] { label->setText(std::to_string(g.coins)); });
        deliverVideoReward(g);
        EXPECT_EQ(g.coins, c.after) << c.before;
        EXPECT_EQ(store().getInt(key::kCoins, -1), c.after) << c.before;
        EXPECT_EQ(label->text(), std::to_string(c.after)) << c.before;
    }
    // An empty callback is allowed: the reward is still handled, with nothing to call.
    RewardListener noLabel({}); // a screen without a coin label
    deliverVideoReward(g);
    EXPECT_EQ(g.coins, INT_MAX);
}

TEST_F(RewardedOfferTest, OnlyTheNewestListenerHearsOfAReward) {
    std::vector<std::string> told;
    RewardListener select([&] { told.push_back("select"); });
    {
        // While this listener exists it hides the one for select. When the block ends, select
        // hears rewards again, without registering a second time.
        RewardListener game([&] { told.push_back("game"); });
        deliverVideoReward(g);
    }
    deliverVideoReward(g);
    EXPECT_EQ(told, (std::vector<std::string>{"game", "select"}));
    // Both rewards count, ten coins each, whichever listener was told.
    EXPECT_EQ(g.coins, 20);
}
