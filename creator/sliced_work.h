#pragma once

#include <functional>

// Long work of a screen (a generated puzzle, a group's distances) done a slice a frame, so
// that no frame waits for it: the web build has no threads. A slice is one step of a fixed
// size, never a share of the clock, so that a run plays the same on every machine (the soak
// replays a run from its seed).
class SlicedWork {
public:
    // A step does a bounded amount of work and returns true when nothing is left.
    using Step = std::function<bool()>;

    void start(Step step) { step_ = std::move(step); }
    void cancel() { step_ = nullptr; }
    bool running() const { return static_cast<bool>(step_); }
    // Runs one frame's slice; true when the work has just ended in it.
    bool runSlice();

private:
    Step step_;
};
