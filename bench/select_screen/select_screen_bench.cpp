// The level selection screen: opening it (its 100 number labels with their locks and stars)
// with the fonts already loaded, and a frame while a page scrolls, both on the software
// renderer; beside them a frame of the game screen as a yardstick in the same run.
#include "game/game_layer.h"
#include "levels/global.h"
#include "levels/store_keys.h"
#include "platform/ads/ad_network.h"
#include "platform/headless/headless_stage.h"
#include "platform/resources/resource_paths.h"
#include "platform/store/settings_store.h"
#include "select/level_layer.h"
#include "select/qlist_layer.h"
#include "shell/navigation.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_lookup.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using platform::HeadlessStage;

// A store of its own holding a grid with every kind of cell, so each label, lock and star
// image is made.
void prepareStore() {
    // Removed at exit, after the last benchmark.
    static const ScratchFolder folder("quilvane-select-bench");
    platform::useSettingsFolder(folder.str());
    std::string rec;
    for (int i = 0; i < 100; ++i) rec += "0123=-"[i % 6];
    platform::settingsStore().setText(key::kRecChallenge, rec);
    platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
}

void chooseChallenge() {
    g = Global{};
    chooseMode(g, PlayMode::Challenge);
    g.coins = 5;
}

// Under a plain screen, as the title screen would be.
void runBase(HeadlessStage& h) {
    auto scene = platform::Scene::create();
    scene->addChild(std::make_unique<platform::Layer>());
    h.stage().runWithScene(std::move(scene));
    h.frames(1);
}

void BM_OpenLevelScreen(benchmark::State& state) {
    prepareStore();
    chooseChallenge();
    HeadlessStage h;
    runBase(h);
    // A first opening loads the fonts and images.
    h.stage().pushScene(LevelLayer::createScene(screenContext()));
    h.frames(1);
    h.stage().popScene();
    h.frames(1);
    for (auto _ : state) {
        auto scene = LevelLayer::createScene(screenContext());
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        platform::Node::discard(std::move(scene));
        platform::collectRemovedNodes();
        state.ResumeTiming();
    }
}

// Opening to its first drawn frame: the labels rasterised and the picture drawn.
void BM_OpenLevelScreenToFirstFrame(benchmark::State& state) {
    prepareStore();
    chooseChallenge();
    HeadlessStage h;
    runBase(h);
    h.stage().pushScene(LevelLayer::createScene(screenContext()));
    h.frames(1);
    h.stage().popScene();
    h.frames(1);
    for (auto _ : state) {
        h.stage().pushScene(LevelLayer::createScene(screenContext()));
        h.frames(1);
        state.PauseTiming();
        h.stage().popScene();
        h.frames(1);
        state.ResumeTiming();
    }
}

void BM_FrameWhilePageScrolls(benchmark::State& state) {
    prepareStore();
    chooseChallenge();
    HeadlessStage h;
    runBase(h);
    h.stage().pushScene(LevelLayer::createScene(screenContext()));
    h.frames(1);
    LevelLayer& screen = *screenOnStack<LevelLayer>();
    bool forward = true;
    for (auto _ : state) {
        if (screen.grid()->actionCount() == 0) {
            if (screen.shownPage() == 4) forward = false;
            if (screen.shownPage() == 0) forward = true;
            forward ? screen.doNextPage() : screen.doPrevPage();
        }
        h.frames(1);
    }
}

void BM_GameScreenFrame(benchmark::State& state) {
    prepareStore();
    chooseChallenge();
    HeadlessStage h;
    runBase(h);
    g.qix = 0;
    h.stage().pushScene(GameLayer::createScene(screenContext()));
    h.frames(2);
    for (auto _ : state) {
        h.stage().invalidate();
        h.frames(1);
    }
}

BENCHMARK(BM_OpenLevelScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLevelScreenToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWhilePageScrolls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
