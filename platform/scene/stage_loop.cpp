// The paced frame loop of a stage with a window.
#include "platform/base/clock.h"
#include "platform/scene/page_address.h"
#include "platform/scene/stage.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

bool laterScreensReady() {
    return true;
}

void Stage::run() {
    using Steady = std::chrono::steady_clock;
    // next moves on by whole periods rather than from the time of waking, so small oversleeps do
    // not add up.
    auto next = Steady::now();
    std::int64_t last = clock().nowMicros();
    SDL_Event e;
    while (!ended_) {
        if (paused_) {
            // The wait gives up after 200 ms, so queued changes are applied even when no event
            // comes.
            if (SDL_WaitEventTimeout(&e, 200)) handleEvent(e);
            while (SDL_PollEvent(&e)) handleEvent(e);
            applyChanges();
            // Both marks follow the clock while paused, so the pause does not count as elapsed
            // time in the first frame after it.
            next = Steady::now();
            last = clock().nowMicros();
            continue;
        }
        while (SDL_PollEvent(&e)) handleEvent(e);
        std::int64_t now = clock().nowMicros();
        // After a stall of 2 s the scenes move on by 0.25 s only; a clock that went back gives 0.
        double dt = std::clamp(static_cast<double>(now - last) / 1e6, 0.0, 0.25);
        last = now;
        step(dt);
        if (ended_) break;
        draw();
        auto period =
            std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(interval_));
        next += period;
        auto t = Steady::now();
        if (t > next + 4 * period)
            next = t; // fell far behind (a stall): do not race to catch up
        else
            std::this_thread::sleep_until(next);
    }
}

} // namespace platform
