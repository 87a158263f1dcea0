// What keeping the screen reader's mirror in step costs: its look at the game screen after a
// frame drawn anew (the board's twenty cells, the buttons, the texts), its look when no frame
// was drawn anew, and its description for the page, beside the engine's busy proxy frame in
// the same run.
#include "bench/engine/busy_scene.h"
#include "game/game_layer.h"
#include "game/shared_random.h"
#include "levels/global.h"
#include "platform/headless/headless_stage.h"
#include "platform/mirror/screen_mirror.h"
#include "platform/resources/resource_paths.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "play/announcements.h"
#include "shell/navigation.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::HeadlessStage;
using platform::MirrorKeeper;

void prepare() {
    platform::resources().setRoot(QUILVANE_ASSET_ROOT);
    platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
    platform::useSettingsStore(std::make_unique<platform::MemorySettingsStore>());
    g = Global{};
    chooseMode(g, PlayMode::Relax);
    g_mt.seed(1);
}

// The game screen of level 1 with a keeper that has looked at it once.
template <class Body> void onGameScreen(Body body) {
    prepare();
    {
        HeadlessStage h;
        h.stage().runWithScene(platform::Scene::create());
        h.stage().pushScene(GameLayer::createScene(screenContext()));
        h.frames(2);
        MirrorKeeper keeper;
        keeper.setLanguageSource([] { return std::string(announcement::language()); });
        keeper.refresh(h.stage());
        body(h, keeper);
    }
    SDL_Quit();
}

// A frame drawn anew: the keeper looks at the whole screen (what a moving piece costs).
void BM_MirrorLookAfterADrawnFrame(benchmark::State& state) {
    onGameScreen([&](HeadlessStage& h, MirrorKeeper& keeper) {
        for (auto _ : state) {
            state.PauseTiming();
            h.stage().invalidate();
            h.stage().draw();
            state.ResumeTiming();
            benchmark::DoNotOptimize(keeper.refresh(h.stage()));
        }
    });
}

// No frame drawn anew: the look ends at once.
void BM_MirrorLookOnAStillFrame(benchmark::State& state) {
    onGameScreen([&](HeadlessStage&, MirrorKeeper& keeper) {
        platform::Stage& stage = *platform::Stage::current();
        for (auto _ : state) benchmark::DoNotOptimize(keeper.refresh(stage));
    });
}

// The description the page builds its document from, made when the mirror changed.
void BM_MirrorDescription(benchmark::State& state) {
    onGameScreen([&](HeadlessStage&, MirrorKeeper& keeper) {
        for (auto _ : state)
            benchmark::DoNotOptimize(describeMirror(keeper.mirror(), keeper.revision()));
    });
}

void BM_ProxyFrameSoftware(benchmark::State& state) {
    {
        HeadlessStage h;
        h.stage().runWithScene(makeBusyScene());
        h.wait(1);
        for (auto _ : state) {
            h.stage().invalidate();
            h.frames(1);
        }
    }
    SDL_Quit();
}

} // namespace

BENCHMARK(BM_ProxyFrameSoftware)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MirrorLookAfterADrawnFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MirrorLookOnAStillFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MirrorDescription)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
