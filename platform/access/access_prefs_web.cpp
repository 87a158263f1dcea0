#include "platform/access/access_prefs.h"

#include <emscripten.h>

namespace platform {

namespace {

// What the page asks for; each query is watched, and a change calls back with all three.
EM_JS(void, watchPageAccessPrefs, (), {
    const queries = [
        matchMedia('(prefers-reduced-motion: reduce)'), matchMedia('(prefers-contrast: more)'),
        matchMedia('(forced-colors: active)')
    ];
    const tell = () =
        > Module._quilvane_page_access_prefs(queries[0].matches ? 1 : 0, queries[1].matches ? 1 : 0,
                                             queries[2].matches ? 1 : 0);
    for (const q of queries) q.addEventListener('change', tell);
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
