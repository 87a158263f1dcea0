// The frame loop of a stage in a browser: the browser calls one frame per animation frame, so
// nothing waits or sleeps on the main thread.
#include "platform/base/clock.h"
#include "platform/scene/page_address.h"
#include "platform/scene/stage.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <vector>

namespace platform {
namespace {

// clang-format off
EM_JS(void, tellPageOfScreens, (int count, int moving, int changes), {
    var shown = Module.shownScreens || (Module.shownScreens = {});
    shown.count = count;
    shown.moving = moving != 0;
    shown.changes = changes;
});
// clang-format on

struct BrowserLoop {
    Stage* stage = nullptr;
    std::int64_t last = 0;
    // Animation frames per stage frame, for intervals longer than the display's.
    int every = 1;
    bool timed = false;
    // Input that came while the page was still fetching the files of later screens: a tap on
    // the title may open one of them. It is handed on, in order, once they are there.
    std::vector<SDL_Event> held;
    // What the page was last told of the screens (publishShown).
    const Scene* shownTop = nullptr;
    std::size_t shownCount = 0;
    bool shownMoving = false;
    int shownChanges = 0;
};

// The page's tests wait for a screen to be up rather than for a time: Module.shownScreens is
// how many screens are stacked, whether a flip between them runs, and a count of the changes
// of the top screen. Told only when it changes.
void publishShown(BrowserLoop& l, const Scene* top, std::size_t count, bool moving) {
    if (top == l.shownTop && count == l.shownCount && moving == l.shownMoving) return;
    if (top != l.shownTop) ++l.shownChanges;
    l.shownTop = top;
    l.shownCount = count;
    l.shownMoving = moving;
    tellPageOfScreens(static_cast<int>(count), moving ? 1 : 0, l.shownChanges);
}

bool isInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return true;
    default:
        return false;
    }
}

// The page says so while its background fetch of the later files runs (Module.laterFiles).
bool laterFilesPending() {
    return EM_ASM_INT({ return Module.laterFiles && Module.laterFiles.pending ? 1 : 0; }) != 0;
}

BrowserLoop& browserLoop() {
    static BrowserLoop loop;
    return loop;
}

} // namespace

bool laterScreensReady() {
    if (!laterFilesPending()) return true;
    static bool said = false;
    if (!said) EM_ASM({ Module.laterFiles.waitedFor(); });
    said = true;
    return false;
}

void Stage::run() {
    BrowserLoop& loop = browserLoop();
    loop.stage = this;
    loop.last = clock().nowMicros();
    auto frame = [](void*) {
        BrowserLoop& l = browserLoop();
        Stage& s = *l.stage;
        if (!l.timed) {
            l.timed = true;
            if (l.every > 1) emscripten_set_main_loop_timing(EM_TIMING_RAF, l.every);
        }
        const bool waiting = laterFilesPending();
        if (!waiting && !l.held.empty()) {
            for (const SDL_Event& e : l.held) s.handleEvent(e);
            l.held.clear();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (waiting && isInput(e)) {
                // The page shows that the game is waiting.
                if (l.held.empty()) EM_ASM({ Module.laterFiles.waitedFor(); });
                l.held.push_back(e);
            } else {
                s.handleEvent(e);
            }
        }
        std::int64_t now = clock().nowMicros();
        double dt = std::clamp(static_cast<double>(now - l.last) / 1e6, 0.0, 0.25);
        l.last = now;
        if (!s.paused_)
            s.step(dt);
        else
            s.applyChanges();
        publishShown(l, s.scenes_.empty() ? nullptr : s.scenes_.back().get(), s.sceneCount(),
                     s.inTransition());
        if (s.ended_) {
            emscripten_cancel_main_loop();
            // The page leaves, as an app closes.
            EM_ASM({
                if (Module.onRunEnded) Module.onRunEnded();
            });
            return;
        }
        if (!s.paused_ && s.draw() && s.framesDrawn_ == 1)
            // The page and its tests time the start-up to this mark.
            EM_ASM({
                Module.firstFrameAt = performance.now();
                console.log("web: first frame drawn at " + Math.round(Module.firstFrameAt) + " ms");
                if (Module.onFirstFrame) Module.onFirstFrame();
            });
    };
    loop.every = std::max(1, static_cast<int>(std::lround(interval_ * 60.0)));
    // Does not return: the browser's loop takes over, and the callers' frames stay in place.
    emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
}

} // namespace platform
