#pragma once

#include "levels/global.h"
#include "platform/nodes/label.h"
#include "shell/message_box.h"

#include <cstdint>
#include <functional>
#include <string>

// The rewarded-video offer that the level selection and game screens both open: a yes/no box
// asking whether to watch a video for coins, the video shown on yes, and the coins it earns.
// Each screen keeps its own flags around these calls.

// `text` followed by the offer, in the language asked.
std::string rewardedOfferMessage(const std::string& text, bool japanese);

// Opens the offer in the language of `g`, adds it to `host` at `z`, and hands every answer to
// `onClosed` (1 yes, 0 no or the back key).
platform::Ref<CMessageBox> openRewardedOffer(platform::Node& host, int z, const std::string& text,
                                             std::function<void(std::int32_t)> onClosed);

// Removes the offer; on yes shows the video and asks for the next one. Whether a video is
// loaded is not asked first: with none, nothing shows and no reward follows.
void closeRewardedOffer(platform::Ref<CMessageBox>& box, std::int32_t result);

// The reward of a watched video, whatever amount the network reported: the coins, stored, and
// the screen's coin label (if any) showing the new count.
void applyVideoReward(Global& ctx, platform::Label* coinLabel);
