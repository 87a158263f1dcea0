#pragma once

#include <optional>
#include <string>

namespace platform {

// Puts `text` on the system clipboard; false where the platform has none or refuses.
bool copyToClipboard(const std::string& text);

// Asks for the clipboard's text. The desktop's is there at once; a browser asks the player
// (as it requires) and answers later: poll takeClipboardText until it gives one. False where
// there is no clipboard to read.
bool requestClipboardText();
// The text asked for, once it has come (empty when the clipboard held none or reading was
// refused); nothing while it is still on its way or when none was asked for.
std::optional<std::string> takeClipboardText();

} // namespace platform
