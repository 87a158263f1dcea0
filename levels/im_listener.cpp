/*
 * Reacts to the ad network's reports by name and passes a watched video on as a reward to the play
 * context given at installation.
 */
#include "levels/im_listener.h"

#include "levels/ad_units.h"
#include "levels/video_reward.h"

#include <memory>

using platform::adNetwork;

void IMListener::adViewDidReceiveAd(const std::string& name) {
    // Other ads that arrive are not shown from here.
    if (name == kHomeBanner) adNetwork().show(name);
}

void IMListener::adViewDidFailToReceiveAdWithError(const std::string&, const std::string&) {}

void IMListener::adViewWillPresentScreen(const std::string&) {}

void IMListener::adViewDidDismissScreen(const std::string&) {}

void IMListener::adViewWillDismissScreen(const std::string& name) {
    if (name == kInteAd)
        adNetwork().cache(kInteAd);
    else if (name == kRewardedAd)
        adNetwork().cache(kRewardedAd);
}

void IMListener::adViewWillLeaveApplication(const std::string&) {}

void IMListener::reward(const std::string&, const std::string&, double) {
    deliverVideoReward(ctx_);
}

// The listener keeps a reference to this context, which must therefore outlive it.
void Global::initIMListener() {
    // One listener for the run; a second call replaces it only after the network has the new one.
    static std::unique_ptr<IMListener> installed;
    // The move comes last because it destroys the earlier listener, which the network points to
    // until setListener returns.
    auto listener = std::make_unique<IMListener>(*this);
    adNetwork().setListener(listener.get());
    installed = std::move(listener);
}
