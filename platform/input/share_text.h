#pragma once

#include <memory>
#include <string>

namespace platform {

// Hands a text to the device's share sheet where it has one (a phone's browser), else to the
// clipboard. The answer may come later (the sheet waits for the player), so the caller keeps
// the attempt and reads its outcome each frame; an attempt nobody reads any more is harmless.
enum class ShareOutcome { Pending, Shared, Copied, Failed };

struct ShareAttempt {
    ShareOutcome outcome = ShareOutcome::Pending;
};

std::shared_ptr<ShareAttempt> shareText(const std::string& text);

} // namespace platform
