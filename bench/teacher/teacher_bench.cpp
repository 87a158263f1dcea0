// What the solver teaches, on level 80 (the largest search among the levels), all on the
// software renderer beside the engine's busy proxy frame: the tap on "Watch the best" to the
// next drawn frame, the review of a 300-move solve (its whole work and its slowest slice) and
// a frame of its plot, and the frame after a move with the exit counter off and on.
#include "bench/engine/busy_scene.h"
#include "core/solver.h"
#include "game/game_layer.h"
#include "game/shared_random.h"
#include "levels/exit_counter.h"
#include "levels/global.h"
#include "levels/level_pack.h"
#include "platform/headless/headless_stage.h"
#include "platform/resources/resource_paths.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "play/best_replay.h"
#include "play/solve_review.h"
#include "review/review_layer.h"
#include "shell/navigation.h"
#include "tests/support/screen_lookup.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using platform::HeadlessStage;
using Clock = std::chrono::steady_clock;

constexpr int kLevel80 = 79;

void prepare() {
    platform::resources().setRoot(QUILVANE_ASSET_ROOT);
    platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
    platform::useSettingsStore(std::make_unique<platform::MemorySettingsStore>());
    g = Global{};
    chooseMode(g, PlayMode::Relax);
    g.qix = kLevel80;
    g_mt.seed(1);
}

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// One frame laid out and drawn, waited for to the last pixel.
void drawFrame(HeadlessStage& h) {
    SDL_Renderer* r = h.stage().view().renderer().sdl();
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    h.stage().invalidate();
    h.frames(1);
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
}

void BM_ProxyFrameSoftware(benchmark::State& state) {
    {
        HeadlessStage h;
        h.stage().runWithScene(makeBusyScene());
        h.wait(2);
        for (auto _ : state) drawFrame(h);
    }
    SDL_Quit();
}

// A solve of level 80 in `moves` moves: its best solution with wasted moves and their way
// back put in at the start.
MoveList longSolve(int moves) {
    Board start;
    loadQuestion(start, kLevel80);
    Solver solver;
    const MoveList best = bestSolution(solver, start);
    MoveList line;
    MoveList legal;
    Board at = start;
    while (static_cast<int>(line.size() + best.size()) + 2 <= moves) {
        at.genMoves(legal);
        const Move waste = legal[line.size() / 2 % legal.size()];
        line.push_back(waste);
        line.emplace_back(waste.second, waste.first);
    }
    line.insert(line.end(), best.begin(), best.end());
    return line;
}

// From the tap on "Watch the best" (the replay started) to the next drawn frame.
void BM_WatchTapToFrameLevel80(benchmark::State& state) {
    prepare();
    {
        HeadlessStage h;
        h.stage().runWithScene(platform::Scene::create());
        h.stage().pushScene(GameLayer::createScene(screenContext()));
        h.wait(1.5);
        GameLayer& screen = *screenOnStack<GameLayer>();
        double slowest = 0;
        for (auto _ : state) {
            state.PauseTiming();
            screen.endReplay();
            drawFrame(h);
            state.ResumeTiming();
            const auto t = Clock::now();
            screen.startReplay();
            drawFrame(h);
            slowest = std::max(slowest, msSince(t));
        }
        state.counters["slowest_ms"] = slowest;
        state.counters["moves"] = screen.replay().length();
    }
    SDL_Quit();
}

// The review's whole work for a 300-move solve, a slice a frame as the page does it.
void BM_ReviewWork300Level80(benchmark::State& state) {
    prepare();
    const MoveList line = longSolve(300);
    Board start;
    loadQuestion(start, kLevel80);
    SolveReviewWork work;
    double slowest = 0;
    int slices = 0;
    for (auto _ : state) {
        slices = 0;
        auto t = Clock::now();
        work.start(start, line);
        slowest = std::max(slowest, msSince(t));
        while (work.state() == SolveReviewWork::State::Working) {
            t = Clock::now();
            work.step();
            slowest = std::max(slowest, msSince(t));
            ++slices;
        }
    }
    if (work.state() != SolveReviewWork::State::Done) state.SkipWithError("no review");
    state.counters["slowest_slice_ms"] = slowest;
    state.counters["slices"] = slices;
    state.counters["moves"] = static_cast<double>(line.size());
}

// A frame of the review page with the plot of that solve, once worked out.
void BM_ReviewPlotFrame300Level80(benchmark::State& state) {
    prepare();
    {
        HeadlessStage h;
        g.lastSolve.ready = true;
        loadQuestion(g.lastSolve.start, kLevel80);
        g.lastSolve.line = longSolve(300);
        g.lastSolve.title = "Level 80";
        h.stage().runWithScene(newScreen(Destination::Review));
        h.frames(1);
        auto ready = [] {
            return screenOnStack<ReviewLayer>() && screenOnStack<ReviewLayer>()->ready();
        };
        for (int i = 0; i < 600 && !ready(); ++i) h.frames(1);
        if (!ready()) {
            state.SkipWithError("the review was not worked out");
            return;
        }
        for (auto _ : state) drawFrame(h);
    }
    SDL_Quit();
}

// A move on the board (one cell, and back the next time) and the frame after it, with the
// counter off (0) and on (1).
void BM_FrameAfterMoveLevel80(benchmark::State& state) {
    prepare();
    setExitCounterOn(g, state.range(0) != 0);
    {
        HeadlessStage h;
        h.stage().runWithScene(platform::Scene::create());
        h.stage().pushScene(GameLayer::createScene(screenContext()));
        h.wait(2); // the group searched
        GameLayer& screen = *screenOnStack<GameLayer>();
        MoveList legal;
        screen.play().board().genMoves(legal);
        Move unit{0, 0};
        for (const Move& mv : legal) {
            const int d = mv.second - mv.first;
            if (d == 1 || d == -1 || d == 5 || d == -5) unit = mv;
        }
        double slowest = 0;
        bool there = false;
        for (auto _ : state) {
            const auto t = Clock::now();
            if (there)
                screen.play().recordSlide(unit.second, unit.first);
            else
                screen.play().recordSlide(unit.first, unit.second);
            there = !there;
            drawFrame(h);
            slowest = std::max(slowest, msSince(t));
        }
        state.counters["slowest_ms"] = slowest;
        if (state.range(0) != 0) state.SetLabel(screen.exitCounter().button()->text());
    }
    SDL_Quit();
}

} // namespace

BENCHMARK(BM_ProxyFrameSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WatchTapToFrameLevel80)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReviewWork300Level80)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReviewPlotFrame300Level80)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FrameAfterMoveLevel80)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
