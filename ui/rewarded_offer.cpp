/*
 * Opens the offer as a game question box and, once it is answered, takes it down before starting
 * any video.
 */
#include "ui/rewarded_offer.h"

#include "levels/video_reward.h"

platform::Ref<CMessageBox> openRewardedOffer(platform::Node& host, int z, const std::string& text,
                                             std::function<void(std::int32_t)> onClosed) {
    auto box = createGameQuestion(rewardedOfferMessage(text));
    if (!box) return {};
    box->closeCallback = std::move(onClosed);
    return host.addChild(std::move(box), z);
}

void closeRewardedOffer(platform::Ref<CMessageBox>& box, std::int32_t result) {
    if (box) box->removeFromParent();
    // Empties the caller's own reference, so a repeated call finds no box to remove.
    box.reset();
    if (result == CMessageBox::kResultYes) showRewardedVideo();
}
