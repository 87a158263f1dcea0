#pragma once

#include "platform/nodes/node.h"
#include "ui/message_box.h"

#include <cstdint>
#include <functional>
#include <string>

// The rewarded-video offer box that the level selection and game screens both open. Each
// screen keeps its own flags around these calls.

// Opens the yes/no offer, `text` before it, in the game's language, adds it to `host` at
// `z`, and hands every answer to `onClosed` (1 yes, 0 no or the back key).
platform::Ref<CMessageBox> openRewardedOffer(platform::Node& host, int z, const std::string& text,
                                             std::function<void(std::int32_t)> onClosed);

// Removes the offer; on yes shows the video.
void closeRewardedOffer(platform::Ref<CMessageBox>& box, std::int32_t result);
