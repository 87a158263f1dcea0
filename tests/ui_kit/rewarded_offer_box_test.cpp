// The rewarded-video offer box: its texts and its answers tapped on the real box.
#include "levels/store_keys.h"
#include "platform/menu/menu.h"
#include "platform/nodes/label.h"
#include "tests/levels_ads/ads_fixture.h"
#include "ui/rewarded_offer.h"

#include <vector>

using namespace platform;

namespace {

// The box's buttons, left to right.
std::vector<Vec2> buttonPlaces(const CMessageBox& box) {
    // The places are copied, so they stay usable after a tap has closed the box. They come in
    // child order without sorting; the tests take index 0 as Yes and 1 as No.
    std::vector<Vec2> out;
    for (Node* n : box.children())
        if (std::string(n->kind()) == "menu")
            for (Node* b : n->children()) out.push_back(b->position());
    return out;
}

// Looks for a label among the direct children whose whole text is equal, line breaks included.
bool showsText(const CMessageBox& box, const std::string& text) {
    for (Node* n : box.children())
        if (auto* l = dynamic_cast<Label*>(n); l && l->text() == text) return true;
    return false;
}

} // namespace

class RewardedOfferTest : public AdsTest {
protected:
    // Opens the offer on the screen at z 4, recording answers and closing it as a screen does.
    void openOffer(const std::string& text) {
        // The callback reads the member box_ only when an answer comes, by which time the
        // assignment here is done. The answer is noted first, then handed on to
        // closeRewardedOffer, which removes the box and acts on a Yes.
        box_ = openRewardedOffer(*screen_, 4, text, [this](std::int32_t r) {
            answers_.push_back(r);
            closeRewardedOffer(box_, r);
        });
        headless_.frames(1);
    }

    // Turns false when the box is removed, which is how the tests see that the offer has closed.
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
    // The shown video is used up, so the unit is already loading another while the first is on
    // screen.
    EXPECT_EQ(network_->state(kRewardedAd), SimulatedAdNetwork::UnitState::Loading);
}

TEST_F(RewardedOfferTest, NoAndTheBackKeyShowNothing) {
    for (bool backKey : {false, true}) {
        // Loaded afresh for each round, so that the check for Loaded below starts from a video
        // that is ready.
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
        // A refusal leaves the video unspent: still loaded and ready for a later offer.
        EXPECT_EQ(network_->state(kRewardedAd), SimulatedAdNetwork::UnitState::Loaded);
    }
}

TEST_F(RewardedOfferTest, YesWithNoVideoLoadedShowsNothingAndStillAsks) {
    openOffer("");
    // No video was loaded beforehand, so Yes has nothing to present. The box closes all the same,
    // and the unit going to Loading shows that the answer asked for one.
    headless_.tap(buttonPlaces(*box_)[0]);
    EXPECT_FALSE(box_);
    EXPECT_FALSE(network_->presented());
    EXPECT_EQ(network_->state(kRewardedAd), SimulatedAdNetwork::UnitState::Loading);
}
