/*
 * Times the solver on built-in levels and sets a plain breadth-first search of level 80 beside it,
 * then gives the program its main. Each benchmark adds up its own clock readings around the
 * searches and hands them to report with the positions of one iteration, which makes the cost per
 * position comparable between levels and between the two searches. main fills the table of
 * fresh-process measurements first and then leaves the choice between one measurement and the
 * benchmarks to freshProcessMain.
 */
#include "bench/core/fresh_process.h"
#include "core/solver.h"
#include "levels/level_pack.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <unordered_map>
#include <vector>

namespace {

// The index counts from zero: level(79) is level 80.
Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

using Clock = std::chrono::steady_clock;

// Positions in the memo per iteration, and the wall time per position in nanoseconds.
void report(benchmark::State& state, std::size_t positions, Clock::duration spent) {
    state.counters["positions"] = static_cast<double>(positions);
    // spent covers all iterations but positions only one, hence the product: 10 ms over 5
    // iterations of 1,000 positions gives 10,000,000 / 5,000 = 2,000 ns.
    state.counters["ns_per_position"] =
        std::chrono::duration<double, std::nano>(spent).count() /
        (static_cast<double>(positions) * static_cast<double>(state.iterations()));
}

// One hint as the game screen asks for it: the search and the walk back.
void hint(benchmark::State& state, int index) {
    const Board start = level(index);
    const int n = start.nPiece();
    // One solver serves all iterations, so later ones run on an object that has already searched.
    Solver solver;
    std::size_t visited = 0;
    Clock::duration spent{};
    for (auto _ : state) {
        const Clock::time_point t = Clock::now();
        SearchResult r = solver.iddfs(start);
        Move mv = solver.shortestPath(n, r.goalHash, r.depth);
        spent += Clock::now() - t;
        benchmark::DoNotOptimize(mv);
        visited = solver.memo().size();
    }
    report(state, visited, spent);
}

// The same search written plainly (a node-based map, each board rebuilt from its hash and
// every move rehashed in full), as the yardstick within one run on a shared machine.
std::size_t plainSearch(const Board& start) {
    // Maps each position's hash to its distance from the start in moves.
    std::unordered_map<std::uint64_t, int> memo;
    const int n = start.nPiece();
    std::vector<std::uint64_t> frontier{start.hash()}, next;
    memo.emplace(start.hash(), 0);
    Board b;
    MoveList moves;
    // Round k expands the positions k moves away, so a new one is stored at k + 1 and the first
    // solved board met is a nearest one.
    for (int k = 0; !frontier.empty(); ++k) {
        next.clear();
        for (std::uint64_t h : frontier) {
            // The hash alone is not enough to rebuild a board here: the piece count goes with it,
            // and stays the same throughout the search.
            b.setFromHash(n, h);
            b.genMoves(moves);
            for (const Move& mv : moves) {
                b.doMove(mv);
                // The solved position is not yet in the memo, so it is missing from the count.
                if (b.isSolved()) return memo.size();
                // emplace refuses a hash already present, which keeps the shorter distance and
                // lets a position join the frontier only once.
                if (memo.emplace(b.hash(), k + 1).second) next.push_back(b.hash());
                // Swapping the two ends takes the move back, as the next move in the list starts
                // from the same board.
                b.doMove({mv.second, mv.first});
            }
        }
        frontier.swap(next);
    }
    return memo.size();
}

void BM_PlainSearchLevel80(benchmark::State& state) {
    const Board start = level(79);
    std::size_t visited = 0;
    Clock::duration spent{};
    for (auto _ : state) {
        const Clock::time_point t = Clock::now();
        visited = plainSearch(start);
        spent += Clock::now() - t;
    }
    report(state, visited, spent);
}

void BM_HintLevel80(benchmark::State& state) {
    hint(state, 79);
}
void BM_HintLevel100(benchmark::State& state) {
    hint(state, 99);
}
void BM_HintLevel1(benchmark::State& state) {
    hint(state, 0);
}

// The check of every built-in level: one search per level.
void BM_VerifyAllLevels(benchmark::State& state) {
    // Room for 100 boards, so numQuestions() must not exceed that. They are loaded ahead to keep
    // loading out of the timing.
    Board boards[100];
    for (int q = 0; q < numQuestions(); ++q) boards[q] = level(q);
    Solver solver;
    std::size_t visited = 0;
    Clock::duration spent{};
    for (auto _ : state) {
        // Reset each time, because report expects the total of one pass over the levels.
        visited = 0;
        const Clock::time_point t = Clock::now();
        for (int q = 0; q < numQuestions(); ++q) {
            SearchResult r = solver.iddfs(boards[q]);
            benchmark::DoNotOptimize(r);
            visited += solver.memo().size();
        }
        spent += Clock::now() - t;
    }
    report(state, visited, spent);
}

BENCHMARK(BM_HintLevel80)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_PlainSearchLevel80)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_HintLevel100)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_HintLevel1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_VerifyAllLevels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace

void registerGroupFreshMeasures();
void registerCreatorFreshMeasures();

int main(int argc, char** argv) {
    // Both calls must come before freshProcessMain: a child finds its measurement only if it is
    // already in the table.
    registerGroupFreshMeasures();
    registerCreatorFreshMeasures();
    return freshProcessMain(argc, argv);
}
