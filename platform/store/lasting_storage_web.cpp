#include "platform/store/lasting_storage.h"

#include <emscripten.h>

namespace {

// An installed app opens in a window of its own: the manifest's full screen, or standalone
// where a browser offers only that; Safari says so by navigator.standalone.
// clang-format off
EM_JS(int, installedInPage, (), {
    const modes = ["fullscreen", "standalone", "minimal-ui"];
    const shown = modes.some((m) => window.matchMedia && matchMedia("(display-mode: " + m + ")").matches);
    return shown || navigator.standalone === true ? 1 : 0;
});

// The answer waits in the page (1 kept, 0 refused) until the program takes it. A request that
// fails is a refusal: the storage is as little safe as after one.
EM_JS(int, askInPage, (), {
    if (!navigator.storage || !navigator.storage.persist) return 0;
    Module.lastingStorage = undefined;
    navigator.storage.persist()
        .then((kept) => { Module.lastingStorage = kept ? 1 : 0; })
        .catch(() => { Module.lastingStorage = 0; });
    return 1;
});

EM_JS(int, answerInPage, (), {
    const answer = Module.lastingStorage;
    if (answer === undefined) return -1;
    Module.lastingStorage = undefined;
    return answer;
});
// clang-format on

} // namespace

namespace platform {

bool runsAsInstalledApp() {
    return installedInPage() != 0;
}

bool requestLastingStorage() {
    return askInPage() != 0;
}

std::optional<bool> takeLastingStorageAnswer() {
    const int answer = answerInPage();
    if (answer < 0) return std::nullopt;
    return answer == 1;
}

} // namespace platform
