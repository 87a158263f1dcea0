#include "platform/access/access_prefs.h"
#include "platform/speech/announce.h"
#include "platform/speech/speech_service.h"

#include <emscripten.h>

namespace platform {

namespace {

// The page's polite live region, seen by screen readers only. The same line twice in a row
// is told again: a no-break space alternates at its end, so the region's text changes.
// clang-format off
EM_JS(void, tellLiveRegion, (const char* text, const char* language), {
    let region = document.getElementById('quilvane-announcements');
    if (!region) {
        region = document.createElement('div');
        region.id = 'quilvane-announcements';
        region.setAttribute('role', 'status');
        region.setAttribute('aria-live', 'polite');
        region.className = 'quilvane-screen-reader-only';
        document.body.appendChild(region);
    }
    let line = UTF8ToString(text);
    if (region.textContent == line) line += String.fromCharCode(160);
    region.lang = UTF8ToString(language);
    region.textContent = line;
});
// clang-format on

} // namespace

void announce(const std::string& text, const std::string& language, bool passing) {
    tellLiveRegion(text.c_str(), language.c_str());
    if (accessPrefs().speech) speechService().say(text, language, passing);
}

} // namespace platform
