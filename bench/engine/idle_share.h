#pragma once

#include "platform/scene/stage.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

// The share of one core the whole process (every thread: the game's, the sound's) takes while
// a stage runs its real paced loop on a screen where nothing is touched.
namespace idleshare {

inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Share {
    // From the first frame on: it holds the screen's first drawing (textures, texts) too.
    double fromStart = 0;
    // From half a second on, once the screen stands: what sitting there costs.
    double settled = 0;
    int framesDrawn = 0;
    double stepsPerSecond = 0;
};

// Runs `stage` (its screen set, not stepped yet) for `settledSeconds` after the first 30 steps.
inline Share measure(platform::Stage& stage, double settledSeconds) {
    using Clock = std::chrono::steady_clock;
    constexpr int kSettleSteps = 30;
    const Clock::time_point start = Clock::now();
    const double cpuStart = processCpuSeconds();
    Clock::time_point settled = start;
    double cpuSettled = cpuStart;
    int steps = 0;
    stage.addFrameCallback([&](float) {
        if (++steps == kSettleSteps) {
            settled = Clock::now();
            cpuSettled = processCpuSeconds();
        }
        if (steps > kSettleSteps &&
            std::chrono::duration<double>(Clock::now() - settled).count() > settledSeconds)
            stage.end();
    });
    stage.run();
    const Clock::time_point end = Clock::now();
    const double cpuEnd = processCpuSeconds();
    Share share;
    const double wall = std::chrono::duration<double>(end - start).count();
    share.fromStart = 100.0 * (cpuEnd - cpuStart) / wall;
    share.settled =
        100.0 * (cpuEnd - cpuSettled) / std::chrono::duration<double>(end - settled).count();
    share.framesDrawn = static_cast<int>(stage.framesDrawn());
    share.stepsPerSecond = steps / wall;
    return share;
}

inline void report(benchmark::State& state, const Share& share) {
    state.counters["cpu_percent"] = share.settled;
    state.counters["cpu_percent_from_start"] = share.fromStart;
    state.counters["frames_drawn"] = share.framesDrawn;
    state.counters["steps_per_second"] = share.stepsPerSecond;
}

} // namespace idleshare
