#include "platform/input/share_text.h"

#include <emscripten.h>
#include <map>

namespace {

// Attempts waiting for the page's answer, by number.
std::map<int, std::weak_ptr<platform::ShareAttempt>>& waiting() {
    static std::map<int, std::weak_ptr<platform::ShareAttempt>> attempts;
    return attempts;
}

// The share sheet where the browser has one (it needs the tap of a moment ago, which the
// button press is); a cancelled sheet is no share. Without one, the copy command, which
// answers at once, then the asynchronous clipboard, whose promise tells whether it worked.
// Outcomes: 1 shared, 2 copied, 3 failed.
// clang-format off
EM_JS(void, shareInPage, (int id, const char* utf8), {
    const text = UTF8ToString(utf8);
    const answer = (outcome) => Module._quilvane_share_answered(id, outcome);
    if (navigator.share) {
        navigator.share({text: text}).then(() => answer(1), () => answer(3));
        return;
    }
    const before = document.activeElement;
    const area = document.createElement("textarea");
    area.value = text;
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
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quilvane_share_answered(int id, int outcome) {
    auto it = waiting().find(id);
    if (it == waiting().end()) return;
    if (auto attempt = it->second.lock())
        attempt->outcome = outcome == 1   ? platform::ShareOutcome::Shared
                           : outcome == 2 ? platform::ShareOutcome::Copied
                                          : platform::ShareOutcome::Failed;
    waiting().erase(it);
}

namespace platform {

std::shared_ptr<ShareAttempt> shareText(const std::string& text) {
    static int next = 0;
    auto attempt = std::make_shared<ShareAttempt>();
    const int id = ++next;
    waiting()[id] = attempt;
    shareInPage(id, text.c_str());
    return attempt;
}

} // namespace platform
