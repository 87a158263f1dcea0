#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>

// The longest of a run of steps (frames), in wall time and in this thread's CPU time: on a
// shared machine the wall time includes waits for a core, the CPU time is the work itself.
class StepClock {
public:
    void begin() {
        wall_ = std::chrono::steady_clock::now();
        cpu_ = cpuMs();
    }
    void end() {
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_)
                .count();
        worstWall = std::max(worstWall, wall);
        worstCpu = std::max(worstCpu, cpuMs() - cpu_);
    }

    double worstWall = 0;
    double worstCpu = 0;

private:
    static double cpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    std::chrono::steady_clock::time_point wall_;
    double cpu_ = 0;
};
