#include "bench/core/fresh_process.h"
#include "bench/core/step_clock.h"
#include "core/head_key.h"
#include "core/puzzle_group.h"
#include "core/solver.h"
#include "levels/level_pack.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace {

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

// The whole group and its distances in one go, as the hardest start needs it, in this
// thread's CPU time.
void wholeGroup(benchmark::State& state, const Board& start) {
    PuzzleGroup group;
    double spent = 0;
    for (auto _ : state) {
        const double t = cpuMs();
        group.start(start);
        group.run();
        spent += cpuMs() - t;
        benchmark::DoNotOptimize(group.hardestDistance());
    }
    const auto positions = static_cast<double>(group.size());
    state.counters["positions"] = positions;
    state.counters["cpu_ns_per_position"] =
        spent * 1e6 / (positions * static_cast<double>(state.iterations()));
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
// longest single step (the start included in the first) is what a frame has to carry, and the
// pages it touched for the first time.
FreshFigures slicedSearch(int times) {
    PuzzleGroup group;
    const Board start = largest();
    StepClock clock;
    double worstFaults = 0;
    int steps = 0;
    for (int k = 0; k < times; ++k) {
        steps = 0;
        GroupState s;
        double faults = pageFaults();
        clock.begin();
        group.start(start);
        do {
            s = group.step(PuzzleGroup::kFrameBudget);
            clock.end();
            const double now = pageFaults();
            worstFaults = std::max(worstFaults, now - faults);
            faults = now;
            clock.begin();
            ++steps;
        } while (s == GroupState::Searching);
    }
    return {{"worst_step_ms", clock.worstWall},
            {"worst_step_cpu_ms", clock.worstCpu},
            {"worst_step_new_pages", worstFaults},
            {"steps", steps}};
}

void BM_GroupSlicedWorstStep(benchmark::State& state) {
    slicedSearch(1); // the storage kept from an earlier search
    FreshFigures f;
    for (auto _ : state) f = slicedSearch(3);
    for (const auto& [key, value] : f) state.counters[key] = value;
}
void BM_GroupSlicedWorstStepCold(benchmark::State& state) {
    runFresh(state, "group_sliced");
}

// The whole group of level 80 in the first search of a fresh process.
FreshFigures firstWholeGroup() {
    const Board start = level(79);
    const double cpu = cpuMs(), faults = pageFaults();
    PuzzleGroup group;
    group.start(start);
    group.run();
    const double spent = cpuMs() - cpu;
    return {{"cpu_ms", spent},
            {"cpu_ns_per_position", spent * 1e6 / static_cast<double>(group.size())},
            {"new_pages", pageFaults() - faults}};
}

void BM_GroupLevel80Cold(benchmark::State& state) {
    runFresh(state, "group_level80");
}

// A hint from the hardest position of the largest group (the forward search meets about a
// fifth of it), by a new Solver as each screen makes: in a fresh process (cold), in a fresh
// process after the screen's frames made the solver's storage ready (prepared), in one where
// an earlier screen's solver searched (new solver), and again by the same solver (warm).
std::uint64_t hardestOfLargest() {
    PuzzleGroup group;
    group.start(largest());
    group.run();
    return headKey(group.hardestStart());
}

enum class HintSolver { New, Prepared, Same };

FreshFigures hintFrom(std::uint64_t key, HintSolver which, int times) {
    Board b;
    setFromHeadKey(b, key);
    StepClock clock;
    double worstFaults = 0, visited = 0;
    std::optional<Solver> same;
    if (which == HintSolver::Same) {
        same.emplace();
        same->iddfs(b); // an earlier hint of the same screen
    }
    for (int k = 0; k < times; ++k) {
        std::optional<Solver> fresh;
        if (which != HintSolver::Same) fresh.emplace();
        Solver& solver = same ? *same : *fresh;
        if (which == HintSolver::Prepared) {
            while (!solver.prepare(std::chrono::milliseconds{1})) {
            }
        }
        const double faults = pageFaults();
        clock.begin();
        const SearchResult r = solver.iddfs(b);
        benchmark::DoNotOptimize(solver.shortestPath(b.nPiece(), r.goalHash, r.depth));
        clock.end();
        worstFaults = std::max(worstFaults, pageFaults() - faults);
        visited = static_cast<double>(solver.memo().size());
    }
    return {{"worst_ms", clock.worstWall},
            {"worst_cpu_ms", clock.worstCpu},
            {"worst_new_pages", worstFaults},
            {"positions", visited}};
}

void BM_HintHardestOfLargestCold(benchmark::State& state) {
    runFresh(state, "hint_hardest", std::to_string(hardestOfLargest()));
}
void BM_HintHardestOfLargestPrepared(benchmark::State& state) {
    runFresh(state, "hint_hardest_prepared", std::to_string(hardestOfLargest()));
}
void BM_HintHardestOfLargestNewSolver(benchmark::State& state) {
    const std::uint64_t key = hardestOfLargest();
    hintFrom(key, HintSolver::New, 1);
    FreshFigures f;
    for (auto _ : state) f = hintFrom(key, HintSolver::New, 5);
    for (const auto& [name, value] : f) state.counters[name] = value;
}
void BM_HintHardestOfLargestWarm(benchmark::State& state) {
    const std::uint64_t key = hardestOfLargest();
    hintFrom(key, HintSolver::New, 1);
    FreshFigures f;
    for (auto _ : state) f = hintFrom(key, HintSolver::Same, 5);
    for (const auto& [name, value] : f) state.counters[name] = value;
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

BENCHMARK(BM_GroupLevel80Cold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GroupLevel80)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_GroupLargest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_GroupSlicedWorstStepCold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GroupSlicedWorstStep)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintLookupWorst)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintHardestOfLargestCold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintHardestOfLargestPrepared)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintHardestOfLargestNewSolver)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintHardestOfLargestWarm)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

void registerGroupFreshMeasures() {
    registerFreshMeasure("group_sliced", [](const std::string&) { return slicedSearch(1); });
    registerFreshMeasure("group_level80", [](const std::string&) { return firstWholeGroup(); });
    registerFreshMeasure("hint_hardest", [](const std::string& arg) {
        return hintFrom(std::stoull(arg), HintSolver::New, 1);
    });
    registerFreshMeasure("hint_hardest_prepared", [](const std::string& arg) {
        return hintFrom(std::stoull(arg), HintSolver::Prepared, 1);
    });
}
