// The game screen's costs: a frame with the result dialog and its two emitters (software and
// accelerated renderer, beside the engine's busy proxy frame), a hint press on level 80 to
// the next drawn frame with the solver's own share, and the CPU share of an idle screen.
#include "bench/engine/busy_scene.h"
#include "bench/engine/idle_share.h"
#include "core/solver.h"
#include "game/game_layer.h"
#include "game/shared_random.h"
#include "levels/global.h"
#include "levels/level_pack.h"
#include "platform/headless/headless_stage.h"
#include "platform/resources/resource_paths.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "shell/navigation.h"
#include "tests/support/screen_lookup.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using platform::HeadlessStage;

// Assets from the build, and a store in memory so no run touches the player's saved state.
void prepare() {
    platform::resources().setRoot(QUILVANE_ASSET_ROOT);
    platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
    platform::useSettingsStore(std::make_unique<platform::MemorySettingsStore>());
    g = Global{};
    chooseMode(g, PlayMode::Relax);
    g_mt.seed(1);
}

HeadlessStage::Options driverOptions(bool accelerated) {
    HeadlessStage::Options options;
    if (accelerated) {
        options.videoDriver = "offscreen"; // OpenGL through llvmpipe
        options.renderDriver = "opengl";
    }
    return options;
}

// Solves the level in play with hints until the result dialog opens.
void solveByHints(HeadlessStage& h, GameLayer& screen) {
    g.coins = 500;
    for (int i = 0; i < 200 && !screen.solvedLayer(); ++i) {
        h.tap({533.333f, 211.667f});
    }
}

void timeFrames(benchmark::State& state, HeadlessStage& h) {
    SDL_Renderer* r = h.stage().view().renderer().sdl();
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4); // drain the warm-up
    for (auto _ : state) {
        h.stage().invalidate();
        h.frames(1);
        // Wait for the drawing to finish, not just to be queued.
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name);
}

void resultDialogFrame(benchmark::State& state, bool accelerated) {
    prepare();
    {
        HeadlessStage h(driverOptions(accelerated));
        if (!h.ok()) {
            state.SkipWithError("no renderer");
            return;
        }
        h.stage().runWithScene(platform::Scene::create());
        h.stage().pushScene(GameLayer::createScene(screenContext()));
        h.frames(2);
        solveByHints(h, *screenOnStack<GameLayer>());
        if (!screenOnStack<GameLayer>()->solvedLayer()) {
            state.SkipWithError("the level was not solved");
            return;
        }
        h.wait(5); // both emitters at their full count
        timeFrames(state, h);
    }
    SDL_Quit();
}

void proxyFrame(benchmark::State& state, bool accelerated) {
    {
        HeadlessStage h(driverOptions(accelerated));
        if (!h.ok()) {
            state.SkipWithError("no renderer");
            return;
        }
        h.stage().runWithScene(makeBusyScene());
        h.wait(5);
        timeFrames(state, h);
    }
    SDL_Quit();
}

void BM_ProxyFrameSoftware(benchmark::State& state) {
    proxyFrame(state, false);
}
void BM_ResultDialogFrameSoftware(benchmark::State& state) {
    resultDialogFrame(state, false);
}
void BM_ProxyFrameAccelerated(benchmark::State& state) {
    proxyFrame(state, true);
}
void BM_ResultDialogFrameAccelerated(benchmark::State& state) {
    resultDialogFrame(state, true);
}

// From the release on the hint button to the next drawn frame, on level 80's start.
void BM_HintPressLevel80(benchmark::State& state) {
    prepare();
    {
        HeadlessStage h;
        h.stage().runWithScene(platform::Scene::create());
        g.qix = 79;
        g.coins = 1 << 20;
        h.stage().pushScene(GameLayer::createScene(screenContext()));
        h.frames(2);
        GameLayer& screen = *screenOnStack<GameLayer>();
        const platform::Vec2 hint{533.333f, 211.667f};
        for (auto _ : state) {
            state.PauseTiming();
            screen.play().initBoard();
            h.frames(1);
            h.down(hint);
            h.frames(1);
            state.ResumeTiming();
            h.up(hint);
            h.frames(1);
        }
        if (screen.play().numSteps() != 1) state.SkipWithError("the hint did not move");
    }
    SDL_Quit();
}

// The solver's part of the press: the search and the first move from the same position.
void BM_HintSolverOnlyLevel80(benchmark::State& state) {
    prepare();
    Board board;
    loadQuestion(board, 79);
    Solver solver;
    for (auto _ : state) {
        const SearchResult found = solver.iddfs(board);
        benchmark::DoNotOptimize(solver.shortestPath(board.nPiece(), found.goalHash, found.depth));
    }
}

// The real paced loop on a game screen where only the girl blinks, for four seconds.
void BM_IdleGameScreenCpuShare(benchmark::State& state) {
    prepare();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    for (auto _ : state) {
        auto view = platform::View::open({"bench", 800, 1400, true, {}});
        platform::Stage stage(std::move(view));
        stage.runWithScene(GameLayer::createScene(screenContext()));
        idleshare::report(state, idleshare::measure(stage, 4));
    }
    SDL_Quit();
}

} // namespace

BENCHMARK(BM_ProxyFrameSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ResultDialogFrameSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
// llvmpipe rasterises on worker threads: the process time counts them all, the runs without
// it only the thread that runs the game.
BENCHMARK(BM_ProxyFrameAccelerated)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ResultDialogFrameAccelerated)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ProxyFrameAccelerated)
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_ProxyFrameAccelerated_MainThread");
BENCHMARK(BM_ResultDialogFrameAccelerated)
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_ResultDialogFrameAccelerated_MainThread");
BENCHMARK(BM_HintPressLevel80)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HintSolverOnlyLevel80)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IdleGameScreenCpuShare)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_MAIN();
