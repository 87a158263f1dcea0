#include "bench/core/step_clock.h"
#include "core/head_key.h"
#include "core/puzzle_group.h"
#include "levels/level_pack.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// The largest group met among thousands of random positions (175,580 positions): girl, two
// lying and two standing bars, squares.
const std::uint8_t kLargest[20] = {0x04, 0x00, 0x02, 0x12, 0x03, 0x02, 0x12, 0x04, 0x13, 0x04,
                                   0x04, 0x04, 0x04, 0x01, 0x11, 0x03, 0x00, 0x11, 0x11, 0x13};

Board largest() {
    Board b;
    for (int k = 0; k < 20; ++k) b.cells[kFirstCell + 5 * (k / 4) + k % 4] = kLargest[k];
    return b;
}

Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

// The whole group and its distances in one go, as the hardest start needs it.
void wholeGroup(benchmark::State& state, const Board& start) {
    PuzzleGroup group;
    Clock::duration spent{};
    for (auto _ : state) {
        const Clock::time_point t = Clock::now();
        group.start(start);
        group.run();
        spent += Clock::now() - t;
        benchmark::DoNotOptimize(group.hardestDistance());
    }
    const auto positions = static_cast<double>(group.size());
    state.counters["positions"] = positions;
    state.counters["ns_per_position"] = std::chrono::duration<double, std::nano>(spent).count() /
                                        (positions * static_cast<double>(state.iterations()));
    state.counters["memory_MB"] = static_cast<double>(group.memoryBytes()) / (1 << 20);
    state.counters["limit_positions"] = static_cast<double>(PuzzleGroup::kMaxGroupPositions);
    state.counters["limit_memory_MB"] =
        static_cast<double>(PuzzleGroup::largestGroupBytes()) / (1 << 20);
}

void BM_GroupLevel80(benchmark::State& state) {
    wholeGroup(state, level(79));
}
void BM_GroupLargest(benchmark::State& state) {
    wholeGroup(state, largest());
}

// The search in frame-sized slices, as the editor's verdict runs it after an edit: the
// longest single step (the start included in the first) is what a frame has to carry.
void BM_GroupSlicedWorstStep(benchmark::State& state) {
    PuzzleGroup group;
    const Board start = largest();
    StepClock clock;
    int steps = 0;
    for (auto _ : state) {
        steps = 0;
        GroupState s;
        clock.begin();
        group.start(start);
        do {
            s = group.step(PuzzleGroup::kFrameBudget);
            clock.end();
            clock.begin();
            ++steps;
        } while (s == GroupState::Searching);
    }
    state.counters["worst_step_ms"] = clock.worstWall;
    state.counters["worst_step_cpu_ms"] = clock.worstCpu;
    state.counters["steps"] = steps;
}

// A hint once the group is known: the slowest look-up over every position of level 100's
// group and of the largest group.
void BM_HintLookupWorst(benchmark::State& state) {
    StepClock clock;
    for (auto _ : state) {
        for (const Board& start : {level(99), largest()}) {
            PuzzleGroup group;
            group.start(start);
            group.run();
            // The positions on a shortest way from the hardest start and every position one
            // move off it.
            Board b = group.hardestStart();
            MoveList moves;
            while (!b.isSolved()) {
                b.genMoves(moves);
                for (const Move& mv : moves) {
                    Board n = b;
                    n.doMove(mv);
                    clock.begin();
                    benchmark::DoNotOptimize(group.bestMove(n));
                    clock.end();
                }
                b.doMove(group.bestMove(b));
            }
        }
    }
    state.counters["worst_ms"] = clock.worstWall;
    state.counters["worst_cpu_ms"] = clock.worstCpu;
}

BENCHMARK(BM_GroupLevel80)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_GroupLargest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_GroupSlicedWorstStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HintLookupWorst)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
