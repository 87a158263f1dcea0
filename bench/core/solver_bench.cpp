#include "core/solver.h"
#include "levels/level_pack.h"

#include <benchmark/benchmark.h>

namespace {

Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

// One hint as the game screen asks for it: the search and the walk back.
void hint(benchmark::State& state, int index) {
    const Board start = level(index);
    const int n = start.nPiece();
    std::size_t visited = 0;
    for (auto _ : state) {
        SearchResult r = iddfs(start);
        Move mv = shortestPath(n, r.goalHash, r.depth, false);
        benchmark::DoNotOptimize(mv);
        visited = g_mp.size();
    }
    state.counters["positions"] = static_cast<double>(visited);
    state.counters["ns_per_position"] = benchmark::Counter(
        static_cast<double>(visited) * static_cast<double>(state.iterations()) * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HintLevel80(benchmark::State& state) { hint(state, 79); }
void BM_HintLevel100(benchmark::State& state) { hint(state, 99); }
void BM_HintLevel1(benchmark::State& state) { hint(state, 0); }

// The check of every built-in level: one search per level.
void BM_VerifyAllLevels(benchmark::State& state) {
    Board boards[100];
    for (int q = 0; q < numQuestions(); ++q) boards[q] = level(q);
    std::size_t visited = 0;
    for (auto _ : state) {
        visited = 0;
        for (int q = 0; q < numQuestions(); ++q) {
            SearchResult r = iddfs(boards[q]);
            benchmark::DoNotOptimize(r);
            visited += g_mp.size();
        }
    }
    state.counters["positions"] = static_cast<double>(visited);
    state.counters["ns_per_position"] = benchmark::Counter(
        static_cast<double>(visited) * static_cast<double>(state.iterations()) * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_HintLevel80)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_HintLevel100)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_HintLevel1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_VerifyAllLevels)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

BENCHMARK_MAIN();
