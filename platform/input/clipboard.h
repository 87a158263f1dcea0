#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Handing a text to the device. The desktop answers at once; a browser may answer later (its
// clipboard only promises, its share sheet waits for the player), so the caller keeps the
// attempt and reads its outcome each frame; an attempt nobody reads any more is harmless.
enum class ShareOutcome { Pending, Shared, Copied, Failed };

struct ShareAttempt {
    ShareOutcome outcome = ShareOutcome::Pending;
};

// Puts `text` on the system clipboard: Copied once it is there, Failed where the platform has
// none or refuses.
std::shared_ptr<ShareAttempt> copyToClipboard(const std::string& text);

// Asks for the clipboard's text. The desktop's is there at once; a browser asks the player
// (as it requires) and answers later: poll takeClipboardText until it gives one. False where
// there is no clipboard to read. A browser's text is cut after `largest` characters (the page
// keeps no more): a reader that wants to see one too long asks for one more than it takes.
bool requestClipboardText(std::size_t largest = 512);
// The text asked for, once it has come (empty when the clipboard held none or reading was
// refused); nothing while it is still on its way or when none was asked for.
std::optional<std::string> takeClipboardText();

} // namespace platform
