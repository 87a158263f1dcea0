#include "platform/access/access_prefs.h"

#include <emscripten.h>

namespace platform {

namespace {

// What the page asks for; each query is watched, and a change calls back with all three.
// (Written without arrow functions: the preprocessor would split their `=>`.)
// clang-format off
EM_JS(void, watchPageAccessPrefs, (), {
    var queries = [
        matchMedia('(prefers-reduced-motion: reduce)'), matchMedia('(prefers-contrast: more)'),
        matchMedia('(forced-colors: active)')
    ];
    function tell() {
        Module._quilvane_page_access_prefs(queries[0].matches ? 1 : 0, queries[1].matches ? 1 : 0,
                                           queries[2].matches ? 1 : 0);
    }
    queries.forEach(function(q) { q.addEventListener('change', tell); });
// clang-format on
    tell();
});

} // namespace

void followSystemAccessPrefs() {
    watchPageAccessPrefs();
}

} // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void quilvane_page_access_prefs(int reducedMotion, int moreContrast,
                                                                int forcedColours) {
    platform::AccessPrefs prefs = platform::accessPrefs();
    prefs.reducedMotion = reducedMotion != 0;
    prefs.highContrast = moreContrast != 0 || forcedColours != 0;
    platform::setAccessPrefs(prefs);
}
