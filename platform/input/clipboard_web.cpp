#include "platform/input/clipboard.h"

#include <emscripten.h>

namespace {

// SDL's clipboard in a browser is a string of its own that always "succeeds"; the player's
// clipboard is the browser's. The copy command answers at once, so it is tried first (it needs
// the player's tap of a moment ago, which the button press is); the asynchronous clipboard,
// which only promises, is the second choice.
// clang-format off
EM_JS(int, copyInPage, (const char* utf8), {
    const text = UTF8ToString(utf8);
    const before = document.activeElement;
    const area = document.createElement("textarea");
    area.value = text;
    // Read-only, so that a phone shows no keyboard for it; off the page, so nothing moves.
    area.setAttribute("readonly", "");
    area.style.position = "fixed";
    area.style.left = "-1000px";
    document.body.appendChild(area);
    area.select();
    let copied = false;
    try {
        copied = document.execCommand("copy");
    } catch (e) {
    }
    area.remove();
    if (before && before.focus) before.focus();
    if (copied) return 1;
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(() => {});
        return 1;
    }
    return 0;
});

// Reading asks the browser, which may ask the player first; the answer waits in the page until
// the game takes it. At most a few hundred characters: a code or a link, not a whole page.
EM_JS(int, askClipboardInPage, (), {
    if (!navigator.clipboard || !navigator.clipboard.readText) return 0;
    Module.quilvaneClipboard = undefined;
    navigator.clipboard.readText()
        .then((text) => { Module.quilvaneClipboard = String(text).substring(0, 512); })
        .catch(() => { Module.quilvaneClipboard = ""; });
    return 1;
});

// clang-format on

} // namespace

namespace platform {

bool copyToClipboard(const std::string& text) {
    return copyInPage(text.c_str()) != 0;
}

bool requestClipboardText() {
    return askClipboardInPage() != 0;
}

std::optional<std::string> takeClipboardText() {
    // A lone \x01 stands for "not here yet": a clipboard's text never is that.
    const char* text = emscripten_run_script_string(
        "(function () { const t = Module.quilvaneClipboard; if (t === undefined) return '\\x01';"
        " Module.quilvaneClipboard = undefined; return t; })()");
    if (!text || std::string(text) == "\x01") return std::nullopt;
    return std::string(text);
}

} // namespace platform
