#include "platform/input/share_text.h"

#include "platform/input/clipboard.h"

namespace platform {

// The desktop has no share sheet: the clipboard answers at once.
std::shared_ptr<ShareAttempt> shareText(const std::string& text) {
    auto attempt = std::make_shared<ShareAttempt>();
    attempt->outcome = copyToClipboard(text) ? ShareOutcome::Copied : ShareOutcome::Failed;
    return attempt;
}

} // namespace platform
