// The title screen: from nothing to its first drawn frame on the software renderer (window,
// fonts, images, store, music and the screen itself), and the share of a core it takes while
// it sits idle in the real paced loop.
#include "bench/engine/idle_share.h"
#include "levels/global.h"
#include "platform/headless/headless_stage.h"
#include "platform/scene/stage.h"
#include "platform/store/settings_store.h"
#include "shell/game_app.h"
#include "shell/navigation.h"
#include "title/top_layer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A first run's empty store in a folder of its own; each new one, and the end of the
// program, removes the one before.
struct ScratchStore {
    std::string folder;
    void clear() {
        if (!folder.empty()) std::filesystem::remove_all(folder);
        folder.clear();
    }
    ~ScratchStore() { clear(); }
};

void freshStore() {
    static ScratchStore scratch;
    scratch.clear();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quilvane-title-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    scratch.folder = pattern;
    platform::useSettingsFolder(scratch.folder);
}

// Each iteration starts with SDL and the text engine shut, so fonts are opened again.
void BM_TitleStartToFirstFrame(benchmark::State& state) {
    useGameSearchPaths();
    double window = 0, screen = 0, frame = 0;
    for (auto _ : state) {
        freshStore();
        g = Global{};
        auto t0 = Clock::now();
        {
            platform::HeadlessStage h;
            auto t1 = Clock::now();
            h.stage().runWithScene(newTitleScreen());
            auto t2 = Clock::now();
            h.frames(1);
            auto t3 = Clock::now();
            benchmark::DoNotOptimize(h.stage().framesDrawn());
            window += ms(t0, t1);
            screen += ms(t1, t2);
            frame += ms(t2, t3);
        }
        state.PauseTiming();
        TTF_Quit();
        SDL_Quit();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["window_ms"] = window / n;
    state.counters["screen_setup_ms"] = screen / n;
    state.counters["first_frame_ms"] = frame / n;
}

void BM_TitleIdleCpuShare(benchmark::State& state) {
    useGameSearchPaths();
    for (auto _ : state) {
        freshStore();
        g = Global{};
        auto view = platform::View::open({"bench", 800, 1400, true, {}});
        platform::Stage stage(std::move(view));
        stage.runWithScene(newTitleScreen());
        idleshare::report(state, idleshare::measure(stage, 2));
    }
    SDL_Quit();
}

} // namespace

BENCHMARK(BM_TitleStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_TitleIdleCpuShare)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_MAIN();
