// The frame loop of a stage in a browser: the browser calls one frame per animation frame, so
// nothing waits or sleeps on the main thread.
#include "platform/base/clock.h"
#include "platform/scene/stage.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>

namespace platform {
namespace {

struct BrowserLoop {
    Stage* stage = nullptr;
    std::int64_t last = 0;
    // Animation frames per stage frame, for intervals longer than the display's.
    int every = 1;
    bool timed = false;
};

BrowserLoop& browserLoop() {
    static BrowserLoop loop;
    return loop;
}

} // namespace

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
        SDL_Event e;
        while (SDL_PollEvent(&e)) s.handleEvent(e);
        std::int64_t now = clock().nowMicros();
        double dt = std::clamp(static_cast<double>(now - l.last) / 1e6, 0.0, 0.25);
        l.last = now;
        if (!s.paused_)
            s.step(dt);
        else
            s.applyChanges();
        if (s.ended_) {
            emscripten_cancel_main_loop();
            return;
        }
        if (!s.paused_ && s.draw() && s.framesDrawn_ == 1)
            // The page and its tests time the start-up to this mark.
            EM_ASM({
                Module.firstFrameAt = performance.now();
                console.log("web: first frame drawn at " + Math.round(Module.firstFrameAt) + " ms");
            });
    };
    loop.every = std::max(1, static_cast<int>(std::lround(interval_ * 60.0)));
    // Does not return: the browser's loop takes over, and the callers' frames stay in place.
    emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
}

} // namespace platform
