#pragma once

#include "levels/global.h"
#include "platform/ads/ad_network.h"

#include <string>

// What the game does when the ad network reports back: shows a banner as soon as one
// arrives, asks for the next full-screen ad while the current one closes, and hands a
// watched video's reward to the screen on top that listens for it (levels/video_reward.h).
class IMListener : public platform::AdListener {
public:
    // A watched video's coins go to `ctx`.
    explicit IMListener(Global& ctx) : ctx_(ctx) {}

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name,
                                           const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    // The reward is the game's own; the amount and currency reported do not change it.
    void reward(const std::string& name, const std::string& currency, double amount) override;

private:
    Global& ctx_;
};
