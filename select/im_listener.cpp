#include "select/im_listener.h"

#include "game/game_layer.h"
#include "levels/global.h"
#include "select/ad_units.h"
#include "select/level_layer.h"

#include <memory>

using platform::adNetwork;

void IMListener::adViewDidReceiveAd(const std::string& name) {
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
    // Each screen clears its field when it goes, so neither can be a closed screen.
    if (g.gameLayer)
        g.gameLayer->onRewarded();
    else if (g.levelLayer)
        g.levelLayer->onRewarded();
}

void Global::initIMListener() {
    // One listener for the run; a second call replaces it only after the network has the new one.
    static std::unique_ptr<IMListener> installed;
    auto listener = std::make_unique<IMListener>();
    adNetwork().setListener(listener.get());
    installed = std::move(listener);
}
