/*
 * Reads and writes the clipboard through SDL, which answers within the call; a text asked for
 * waits in one static slot until takeClipboardText empties it.
 */
#include "platform/input/clipboard.h"

#include <SDL_clipboard.h>

namespace platform {

std::shared_ptr<ShareAttempt> copyToClipboard(const std::string& text) {
    auto attempt = std::make_shared<ShareAttempt>();
    attempt->outcome =
        SDL_SetClipboardText(text.c_str()) == 0 ? ShareOutcome::Copied : ShareOutcome::Failed;
    return attempt;
}

namespace {

std::optional<std::string>& asked() {
    static std::optional<std::string> text;
    return text;
}

} // namespace

bool requestClipboardText(std::size_t) {
    char* text = SDL_GetClipboardText();
    // A null becomes an empty text, so a caller that polls still gets its answer.
    asked() = text ? std::string(text) : std::string();
    SDL_free(text);
    return true;
}

std::optional<std::string> takeClipboardText() {
    std::optional<std::string> text = std::move(asked());
    // A moved-from optional still holds a value; without the reset the next poll would seem to
    // have an answer.
    asked().reset();
    return text;
}

} // namespace platform
