#include "platform/input/page_answer_web.h"
#include "platform/input/share_text.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, pageHasShareSheet, (), {
    return navigator.share ? 1 : 0;
});
// The sheet needs the tap of a moment ago, which the button press is; a cancelled sheet is no
// share.
EM_JS(void, shareSheetInPage, (int id, const char* utf8), {
    navigator.share({text: UTF8ToString(utf8)})
        .then(() => Module._quilvane_share_answered(id, 1), () => Module._quilvane_share_answered(id, 3));
});
// clang-format on

} // namespace

namespace platform {

std::shared_ptr<ShareAttempt> shareText(const std::string& text) {
    if (!pageHasShareSheet()) return copyToClipboard(text);
    auto attempt = std::make_shared<ShareAttempt>();
    shareSheetInPage(awaitPageAnswer(attempt), text.c_str());
    return attempt;
}

} // namespace platform
