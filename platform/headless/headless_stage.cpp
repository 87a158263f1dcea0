/*
 * Runs a stage without a display by choosing SDL's drivers, installing a manual clock and opening
 * a hidden view. After that, frames moves clock and stage together, and touches go straight to the
 * stage.
 */
#include "platform/headless/headless_stage.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>

namespace platform {

HeadlessStage::HeadlessStage() : HeadlessStage(Options{}) {}

HeadlessStage::HeadlessStage(const Options& options)
    : clock_(options.year, options.month, options.day) {
    // SDL reads these when its subsystems start, so they must be set before View::open; the 1
    // overrides values already in the environment.
    setenv("SDL_VIDEODRIVER", options.videoDriver, 1);
    setenv("SDL_RENDER_DRIVER", options.renderDriver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    installed_ = std::make_unique<ScopedClock>(clock_);
    View::Options view;
    view.width = options.windowWidth;
    view.height = options.windowHeight;
    view.hidden = true;
    if (auto v = View::open(view)) stage_ = std::make_unique<Stage>(std::move(v));
}

HeadlessStage::~HeadlessStage() {
    // The stage goes first, so its teardown still sees the manual clock.
    stage_.reset();
    installed_.reset();
}

void HeadlessStage::frames(int n) {
    for (int i = 0; i < n && !stage_->hasEnded(); ++i) {
        // A step is 16,667 microseconds after rounding, so 60 frames advance the clock by
        // 1,000,020.
        clock_.advanceMicros(static_cast<std::int64_t>(std::llround(kStep * 1e6)));
        stage_->step(kStep);
        stage_->draw();
    }
}

void HeadlessStage::wait(double seconds) {
    frames(static_cast<int>(std::lround(seconds / kStep)));
}

void HeadlessStage::down(Vec2 p, int id) {
    stage_->touch(TouchPhase::Began, {Touch{id, p, p, p}});
}
void HeadlessStage::move(Vec2 p, int id) {
    stage_->touch(TouchPhase::Moved, {Touch{id, p, p, p}});
}
void HeadlessStage::up(Vec2 p, int id) {
    stage_->touch(TouchPhase::Ended, {Touch{id, p, p, p}});
}

void HeadlessStage::tap(Vec2 p) {
    down(p);
    frames(1);
    up(p);
    frames(1);
}

} // namespace platform
