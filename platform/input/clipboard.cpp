#include "platform/input/clipboard.h"

#include <SDL_clipboard.h>

namespace platform {

bool copyToClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

namespace {

std::optional<std::string>& asked() {
    static std::optional<std::string> text;
    return text;
}

} // namespace

bool requestClipboardText() {
    char* text = SDL_GetClipboardText();
    asked() = text ? std::string(text) : std::string();
    SDL_free(text);
    return true;
}

std::optional<std::string> takeClipboardText() {
    std::optional<std::string> text = std::move(asked());
    asked().reset();
    return text;
}

} // namespace platform
