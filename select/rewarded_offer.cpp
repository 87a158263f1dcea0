#include "select/rewarded_offer.h"

#include "levels/saved_state.h"
#include "platform/ads/ad_network.h"
#include "select/ad_units.h"

#include <string>

namespace {

constexpr const char* kOfferTitle = "Quilvane";

struct OfferTexts {
    const char* before;
    const char* after;
};
// The offer around the number of coins, Japanese and English.
constexpr OfferTexts kOfferJapanese{"動画広告をみて、コインを", "枚ゲット\nしますか？"};
constexpr OfferTexts kOfferEnglish{"Would you like to watch video ads\nand get ", " coins ?"};

} // namespace

std::string rewardedOfferMessage(const std::string& text, bool japanese) {
    const OfferTexts& t = japanese ? kOfferJapanese : kOfferEnglish;
    return text + t.before + std::to_string(kVideoReward) + t.after;
}

platform::Ref<CMessageBox> openRewardedOffer(platform::Node& host, int z, const std::string& text,
                                             std::function<void(std::int32_t)> onClosed) {
    auto box = CMessageBox::createWithMessage(kOfferTitle, rewardedOfferMessage(text, g.isJapanese),
                                              CMessageBox::kYesNo);
    if (!box) return {};
    box->closeCallback = std::move(onClosed);
    return host.addChild(std::move(box), z);
}

void closeRewardedOffer(platform::Ref<CMessageBox>& box, std::int32_t result) {
    if (box) box->removeFromParent();
    box.reset();
    if (result != CMessageBox::kResultYes) return;
    platform::AdNetwork& ads = platform::adNetwork();
    ads.show(kRewardedAd);
    ads.cache(kRewardedAd);
}

void applyVideoReward(Global& ctx, platform::Label* coinLabel) {
    addVideoReward(ctx);
    if (coinLabel) coinLabel->setText(std::to_string(ctx.coins));
}
