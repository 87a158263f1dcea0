#include "bench/core/fresh_process.h"
#include "bench/core/step_clock.h"
#include "core/puzzle_generator.h"
#include "play/puzzle_editor.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The largest group met (see group_bench.cpp).
Board largeDraft() {
    const std::uint8_t cells[20] = {0x04, 0x00, 0x02, 0x12, 0x03, 0x02, 0x12, 0x04, 0x13, 0x04,
                                    0x04, 0x04, 0x04, 0x01, 0x11, 0x03, 0x00, 0x11, 0x11, 0x13};
    Board b;
    for (int k = 0; k < 20; ++k) b.cells[kFirstCell + 5 * (k / 4) + k % 4] = cells[k];
    return b;
}

// The editor's slowest moment: the edit that completes the largest group's draft (the search
// starts within it) and each advance a frame makes until the verdict is known.
FreshFigures editorVerdict(int times) {
    Board unfinished = largeDraft();
    unfinished.removePiece(6); // a square of the top row: three cells empty
    StepClock clock;
    int frames = 0;
    for (int k = 0; k < times; ++k) {
        PuzzleEditor editor;
        editor.load(unfinished);
        editor.choose(4);
        clock.begin();
        editor.tap(6);
        clock.end();
        frames = 1;
        while (editor.verdict().kind == VerdictKind::Checking) {
            clock.begin();
            editor.advance();
            clock.end();
            ++frames;
        }
        benchmark::DoNotOptimize(editor.verdict());
    }
    return {{"worst_frame_ms", clock.worstWall},
            {"worst_frame_cpu_ms", clock.worstCpu},
            {"frames", frames}};
}

void BM_EditorVerdictWorst(benchmark::State& state) {
    editorVerdict(1); // the storage kept from an earlier search
    FreshFigures f;
    for (auto _ : state) f = editorVerdict(3);
    for (const auto& [key, value] : f) state.counters[key] = value;
}
void BM_EditorVerdictWorstCold(benchmark::State& state) {
    runFresh(state, "editor_verdict");
}

// Generation of each difficulty over 25 seeds: the median and the slowest.
void BM_Generate(benchmark::State& state) {
    const auto difficulty = static_cast<Difficulty>(state.range(0));
    std::vector<double> times;
    double attempts = 0;
    for (auto _ : state) {
        times.clear();
        attempts = 0;
        PuzzleGenerator gen;
        for (std::uint64_t seed = 1; seed <= 25; ++seed) {
            const Clock::time_point t = Clock::now();
            gen.start(seed, difficulty);
            gen.run();
            times.push_back(ms(Clock::now() - t));
            attempts += gen.attempts();
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
    state.counters["attempts"] = attempts / static_cast<double>(times.size());
}

BENCHMARK(BM_EditorVerdictWorstCold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditorVerdictWorst)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Generate)
    ->Arg(static_cast<int>(Difficulty::Easy))
    ->Arg(static_cast<int>(Difficulty::Medium))
    ->Arg(static_cast<int>(Difficulty::Hard))
    ->Arg(static_cast<int>(Difficulty::Expert))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

void registerCreatorFreshMeasures() {
    registerFreshMeasure("editor_verdict", [](const std::string&) { return editorVerdict(1); });
}
