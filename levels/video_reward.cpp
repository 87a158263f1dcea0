/*
 * Words the offer of a rewarded video, shows it and passes the reward on. Listeners enter one
 * shared list when constructed and leave it when destroyed. A reward is added to ctx before the
 * last listener in the list is called, so its callback already finds the new count there.
 */
#include "levels/video_reward.h"

#include "levels/ad_units.h"
#include "levels/saved_state.h"
#include "levels/text.h"
#include "platform/ads/ad_network.h"

#include <algorithm>
#include <vector>

namespace {

// The offer around the number of coins.
constexpr Text kOfferBefore{"動画広告をみて、コインを",
                            "Would you like to watch video ads\nand get "};
constexpr Text kOfferAfter{"枚ゲット\nしますか？", " coins ?"};

// Built at the first call, so the list exists before any listener registers.
std::vector<RewardListener*>& listeners() {
    static std::vector<RewardListener*> all;
    return all;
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
    ads.cache(kRewardedAd);
}

RewardListener::RewardListener(std::function<void()> onRewarded)
    : onRewarded_(std::move(onRewarded)) {
    listeners().push_back(this);
}

RewardListener::~RewardListener() {
    auto& all = listeners();
    // Removed by address, so listeners may go in any order and the rest keep theirs.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void deliverVideoReward(Global& ctx) {
    if (listeners().empty()) return;
    addVideoReward(ctx);
    // A copy: the listener may go while it is told.
    auto told = listeners().back()->onRewarded_;
    // Calling an empty std::function would throw, so a listener without a callback is passed over.
    if (told) told();
}
