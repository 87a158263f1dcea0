#pragma once

#include "platform/input/clipboard.h"

#include <memory>

namespace platform {

// The number by which the page's script answers for `attempt` (outcome 1 shared, 2 copied,
// 3 failed) through Module._quilvane_share_answered, once its promise has settled.
int awaitPageAnswer(const std::shared_ptr<ShareAttempt>& attempt);

} // namespace platform
