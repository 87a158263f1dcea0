/*
 * Builds the offer of coins for a video, shows the video, and pays the coins while at least one
 * RewardListener is alive, as counted by openListeners.
 */
#include "levels/video_reward.h"

#include "levels/ad_units.h"
#include "levels/saved_state.h"
#include "levels/text.h"
#include "platform/ads/ad_network.h"

namespace {

// The offer around the number of coins.
constexpr Text kOfferBefore{"動画広告をみて、コインを",
                            "Would you like to watch video ads\nand get "};
constexpr Text kOfferAfter{"枚ゲット\nしますか？", " coins ?"};

// A count, not a flag: if one screen opens before another closes, it goes from 2 to 1 and rewards
// still arrive.
int& openListeners() {
    static int open = 0;
    return open;
}

} // namespace

std::string rewardedOfferMessage(const std::string& text, bool japanese) {
    return text + kOfferBefore.in(japanese) + std::to_string(kVideoReward) +
           kOfferAfter.in(japanese);
}

std::string rewardedOfferMessage(const std::string& text) {
    return text + kOfferBefore.shown() + std::to_string(kVideoReward) + kOfferAfter.shown();
}

void showRewardedVideo() {
    platform::AdNetwork& ads = platform::adNetwork();
    ads.show(kRewardedAd);
    // Showing uses up the loaded video, so the next request comes after it.
    ads.cache(kRewardedAd);
}

RewardListener::RewardListener() {
    ++openListeners();
}

RewardListener::~RewardListener() {
    --openListeners();
}

void deliverVideoReward(Global& ctx) {
    if (openListeners() > 0) addVideoReward(ctx);
}
