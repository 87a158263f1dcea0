#pragma once

#include "levels/global.h"

#include <functional>
#include <string>

// The rewarded video: the offer's text, the video shown when the player says yes, and the
// coins a watched video earns.

// `text` followed by the offer of kVideoReward coins, in the language asked.
std::string rewardedOfferMessage(const std::string& text, bool japanese);
// The same in the game's language.
std::string rewardedOfferMessage(const std::string& text);

// Shows the video and asks for the next one. Whether a video is loaded is not asked first:
// with none, nothing shows and no reward follows.
void showRewardedVideo();

// Held by a screen that offers the video while it is open: a reward that comes when none is
// open is dropped. The screens learn of the coins as of every change, through the model's
// changes (ModelPart::Coins).
class RewardListener {
public:
    RewardListener();
    ~RewardListener();
    RewardListener(const RewardListener&) = delete;
    RewardListener& operator=(const RewardListener&) = delete;
};

// A watched video, whatever amount the network reported: while a screen that offers it is open,
// the coins (stored, and noted as changed); with none (every such screen is gone) nothing.
void deliverVideoReward(Global& ctx);
