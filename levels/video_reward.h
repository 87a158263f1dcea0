#pragma once

#include "levels/global.h"

#include <functional>
#include <string>

// The rewarded video: the offer's text, the video shown when the player says yes, and the
// coins a watched video earns, handed to whoever listens.

// `text` followed by the offer of kVideoReward coins, in the language asked.
std::string rewardedOfferMessage(const std::string& text, bool japanese);
// The same in the game's language.
std::string rewardedOfferMessage(const std::string& text);

// Shows the video and asks for the next one. Whether a video is loaded is not asked first:
// with none, nothing shows and no reward follows.
void showRewardedVideo();

// A screen that shows the coins while it is open. The newest listener alive is the screen on
// top (the game screen over the level selection), and only it hears of a reward; the others
// read the coins again when they come back on top.
class RewardListener {
public:
    explicit RewardListener(std::function<void()> onRewarded);
    ~RewardListener();
    RewardListener(const RewardListener&) = delete;
    RewardListener& operator=(const RewardListener&) = delete;

private:
    friend void deliverVideoReward(Global& ctx);
    std::function<void()> onRewarded_;
};

// A watched video, whatever amount the network reported: with a listener, the coins
// (stored) and the newest listener told; with none (every screen that offers a video is
// gone) nothing.
void deliverVideoReward(Global& ctx);
