// Frame cost of a busy screen on the software and the accelerated renderer, the CPU share of
// a screen where nothing moves, and the start-up of the showcase to its first drawn frame.
#include "bench/engine/busy_scene.h"
#include "bench/engine/idle_share.h"
#include "platform/headless/headless_stage.h"
#include "tools/showcase/showcase_scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

namespace {

using platform::HeadlessStage;

void useDrivers(const char* video, const char* render) {
    setenv("SDL_VIDEODRIVER", video, 1);
    setenv("SDL_RENDER_DRIVER", render, 1);
}

void frameCost(benchmark::State& state, bool accelerated) {
    HeadlessStage::Options options;
    if (accelerated) {
        options.videoDriver = "offscreen"; // OpenGL through llvmpipe
        options.renderDriver = "opengl";
    }
    {
        HeadlessStage h(options);
        if (!h.ok()) {
            state.SkipWithError("no renderer");
            return;
        }
        h.stage().runWithScene(makeBusyScene());
        h.wait(5); // the emitter at its full count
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
    SDL_Quit();
}

void BM_BusyFrameSoftware(benchmark::State& state) {
    frameCost(state, false);
}
void BM_BusyFrameAccelerated(benchmark::State& state) {
    frameCost(state, true);
}

// The real paced loop on a still screen for two seconds: the share of one core it takes.
void BM_StillScreenCpuShare(benchmark::State& state) {
    useDrivers("dummy", "software");
    for (auto _ : state) {
        auto view = platform::View::open({"bench", 800, 1400, true, {}});
        platform::Stage stage(std::move(view));
        stage.runWithScene(makeStillScene());
        idleshare::report(state, idleshare::measure(stage, 2));
    }
    SDL_Quit();
}

void BM_ShowcaseStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        {
            HeadlessStage h;
            h.stage().runWithScene(showcase::createShowcaseScene());
            h.frames(1);
            benchmark::DoNotOptimize(h.stage().framesDrawn());
        }
        state.PauseTiming();
        SDL_Quit();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_BusyFrameSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
// llvmpipe rasterises on worker threads: the process time counts them all, the second run
// only the thread that runs the game.
BENCHMARK(BM_BusyFrameAccelerated)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_BusyFrameAccelerated)
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_BusyFrameAccelerated_MainThread");
BENCHMARK(BM_StillScreenCpuShare)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ShowcaseStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
