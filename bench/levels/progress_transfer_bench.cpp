/*
 * Times the export and import of a player's progress at its fullest. One builder makes the
 * progress for both benchmarks: export writes it to a scratch store and turns that into text on
 * each pass, while import plans and applies such a text against a store filled from another seed.
 * Each benchmark points the global settings store at its own scratch folder and lets go of it
 * before that folder's object ends.
 */
#include "core/prng.h"
#include "core/random_position.h"
#include "core/share_code.h"
#include "levels/level_pack.h"
#include "levels/progress_merge.h"
#include "levels/store_keys.h"
#include "platform/store/settings_store.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>
#include <set>

namespace {

// The most a player can have: every level passed in both modes with a best count each, the
// saved puzzles' limit, and ten years of daily rows.
Progress largest(std::uint64_t seed, char stars) {
    Progress p;
    for (int m = 0; m < 2; ++m) {
        // One character per level; import passes '3' for the text and '1' for the store, so the
        // two records differ at every level.
        p.rec[m] = std::string(static_cast<std::size_t>(numQuestions()), stars);
        std::vector<int> best;
        for (int i = 0; i < numQuestions(); ++i) best.push_back(g_basicPack[i].minSteps + 7);
        p.best[m] = best;
    }
    p.coins = 123456;
    SplitMix64 random(seed);
    std::set<std::string> seen;
    while (static_cast<int>(p.puzzles.size()) < kMaxSavedPuzzles) {
        SavedPuzzle sp;
        sp.board = randomPosition(random, ShapeWeights{});
        sp.code = encodeShareCode(sp.board);
        // Random boards can repeat, so a code already seen is dropped and the loop runs on until
        // the limit is filled with distinct puzzles.
        if (!seen.insert(sp.code).second) continue;
        sp.wellFormed = true;
        sp.minSteps = 40;
        sp.best = 45;
        sp.stars = 2;
        p.puzzles.push_back(sp);
    }
    for (int day = 0; day < 3653; ++day) {
        DayRow row;
        row.date = dateOfDayNumber(20000 + day);
        row.state = DayState::Solved;
        // The dates are the same for every seed but the moves are not: 61 for seed 1, 62 for seed
        // 2.
        row.moves = 60 + static_cast<int>(seed);
        row.minSteps = 55;
        row.stars = 2;
        row.seconds = 600;
        p.days.push_back(row);
    }
    // Rows were added in date order, so the last one, day number 23652, is the latest.
    p.latestSolve = p.days.back().date;
    return p;
}

void exportLargest(benchmark::State& state) {
    const ScratchFolder scratch("quilvane-progress-bench");
    platform::useSettingsFolder(scratch.str());
    writeProgress(largest(1, '3'));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = exportProgress();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
    platform::useSettingsStore(nullptr);
}
BENCHMARK(exportLargest)->Unit(benchmark::kMillisecond);

// The largest text merged into a store holding as much of its own, every entry to join.
void importLargest(benchmark::State& state) {
    const std::string text = formatProgress(largest(1, '3'));
    const Progress other = largest(2, '1');
    for (auto _ : state) {
        state.PauseTiming();
        const ScratchFolder scratch("quilvane-progress-bench");
        platform::useSettingsFolder(scratch.str());
        // Applying the import changes the store, so each pass refills a new one with the timer
        // paused.
        writeProgress(other);
        state.ResumeTiming();
        const ImportPlan plan = planImport(text);
        benchmark::DoNotOptimize(applyImport(plan));
        state.PauseTiming();
        platform::useSettingsStore(nullptr);
        state.ResumeTiming();
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(importLargest)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
