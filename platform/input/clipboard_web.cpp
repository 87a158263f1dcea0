#include "platform/base/log.h"
#include "platform/input/clipboard.h"
#include "platform/input/page_answer_web.h"

#include <emscripten.h>
#include <map>

namespace {

// Attempts waiting for the page's answer, by number.
std::map<int, std::weak_ptr<platform::ShareAttempt>>& waiting() {
    static std::map<int, std::weak_ptr<platform::ShareAttempt>> attempts;
    return attempts;
}

// SDL's clipboard in a browser is a string of its own that always "succeeds"; the player's
// clipboard is the browser's. The copy command answers at once, so it is tried first (it needs
// the player's tap of a moment ago, which the button press is); the asynchronous clipboard,
// which only promises, is the second choice, and its promise decides the outcome.
// clang-format off
EM_JS(void, copyInPage, (int id, const char* utf8), {
    const text = UTF8ToString(utf8);
    const answer = (outcome) => Module._quilvane_share_answered(id, outcome);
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
    if (copied) {
        answer(2);
        return;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(() => answer(2), () => answer(3));
        return;
    }
    answer(3);
});

// Reading asks the browser, which may ask the player first; the answer waits in the page until
// the game takes it, cut after `largest` characters.
EM_JS(int, askClipboardInPage, (double largest), {
    if (!navigator.clipboard || !navigator.clipboard.readText) return 0;
    Module.quilvaneClipboard = undefined;
    navigator.clipboard.readText()
        .then((text) => { Module.quilvaneClipboard = String(text).substring(0, largest); })
        .catch(() => { Module.quilvaneClipboard = ""; });
    return 1;
});

// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quilvane_share_answered(int id, int outcome) {
    using platform::ShareOutcome;
    const ShareOutcome said = outcome == 1   ? ShareOutcome::Shared
                              : outcome == 2 ? ShareOutcome::Copied
                                             : ShareOutcome::Failed;
    // The page's tests wait for this line.
    platform::debugLog("text handed over: %s", said == ShareOutcome::Shared   ? "shared"
                                               : said == ShareOutcome::Copied ? "copied"
                                                                              : "failed");
    auto it = waiting().find(id);
    if (it == waiting().end()) return;
    if (auto attempt = it->second.lock()) attempt->outcome = said;
    waiting().erase(it);
}

namespace platform {

int awaitPageAnswer(const std::shared_ptr<ShareAttempt>& attempt) {
    static int next = 0;
    const int id = ++next;
    waiting()[id] = attempt;
    return id;
}

std::shared_ptr<ShareAttempt> copyToClipboard(const std::string& text) {
    auto attempt = std::make_shared<ShareAttempt>();
    copyInPage(awaitPageAnswer(attempt), text.c_str());
    return attempt;
}

bool requestClipboardText(std::size_t largest) {
    return askClipboardInPage(static_cast<double>(largest)) != 0;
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
