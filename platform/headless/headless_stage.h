#pragma once

#include "platform/base/clock.h"
#include "platform/scene/stage.h"

#include <memory>

namespace platform {

// The engine with no display, for tests and tools: SDL's dummy video driver and software
// renderer (benchmarks may ask for others), no audio, a fixed 1/60 s step, and a
// manual clock (installed while this lives) that advances with the frames.
class HeadlessStage {
public:
    struct Options {
        int windowWidth = 800, windowHeight = 1400;
        int year = 2015, month = 7, day = 4;
        const char* videoDriver = "dummy";
        const char* renderDriver = "software";
    };
    HeadlessStage();
    explicit HeadlessStage(const Options& options);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    static constexpr double kStep = 1.0 / 60.0;

    // False if SDL could not start; then nothing else may be used.
    bool ok() const { return stage_ != nullptr; }
    Stage& stage() { return *stage_; }
    ManualClock& clock() { return clock_; }

    // Steps and draws `n` frames, advancing the clock by one step each.
    void frames(int n = 1);
    // As many frames as fit in `seconds` (rounded to the nearest whole frame).
    void wait(double seconds);

    // Input in design units, delivered at once (the next frame handles its effects).
    void down(Vec2 p, int id = 0);
    void move(Vec2 p, int id = 0);
    void up(Vec2 p, int id = 0);
    // Down, a frame, up, a frame.
    void tap(Vec2 p);
    // The release of a key (what screens react to).
    void key(Key k) { stage_->keyReleased(k); }
    // A key going down and, for `stroke`, coming up again.
    void press(const KeyPress& k) { stage_->keyPressed(k); }
    void stroke(const KeyPress& k) {
        stage_->keyPressed(k);
        stage_->keyReleased(k.key);
    }

private:
    ManualClock clock_;
    std::unique_ptr<ScopedClock> installed_;
    std::unique_ptr<Stage> stage_;
};

} // namespace platform
