#include "platform/input/share_text.h"

#include "platform/input/clipboard.h"

namespace platform {

// The desktop has no share sheet: the clipboard answers at once.
std::shared_ptr<ShareAttempt> shareText(const std::string& text) {
    return copyToClipboard(text);
}

} // namespace platform
