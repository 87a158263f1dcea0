// Today's puzzle's statistics with ten years of history (3,653 rows): opening the screen to its
// first drawn frame beside the level selection's in the same run, a frame of it, and what
// recording a solve into that history costs beside what a level's own solve costs (its best
// counts and record in one write group, flushed): the difference is what the history adds.
#include "levels/daily_history.h"
#include "levels/global.h"
#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "platform/headless/headless_stage.h"
#include "platform/resources/resource_paths.h"
#include "platform/store/settings_store.h"
#include "select/level_layer.h"
#include "shell/navigation.h"
#include "stats/stats_layer.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using platform::HeadlessStage;

constexpr int kDays = 3653;
const CalendarDate kToday{2036, 1, 1};

// Ten years of days up to today, most solved, some late, some only opened.
void prepareStore() {
    static const ScratchFolder folder("quilvane-stats-bench");
    platform::useSettingsFolder(folder.str());
    std::vector<DayRow> rows;
    const long long last = dayNumber(kToday);
    for (int i = 0; i < kDays; ++i) {
        DayRow r;
        r.date = dateOfDayNumber(last - kDays + 1 + i);
        r.state = i % 11 == 0  ? DayState::Opened
                  : i % 7 == 0 ? DayState::SolvedLate
                               : DayState::Solved;
        r.minSteps = 20 + i % 60;
        r.moves = r.solved() ? r.minSteps + i % 25 : 0;
        r.hints = i % 5 == 0 ? 1 : 0;
        r.stars = r.solved() ? 1 + i % 3 : 0;
        r.seconds = 60 + i % 900;
        r.code = "2222SAJSEDBSBU";
        rows.push_back(r);
    }
    platform::settingsStore().setText(key::kDailyHistory, formatDailyHistory(rows));
    platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
}

HeadlessStage::Options todayStage() {
    HeadlessStage::Options o;
    o.year = kToday.year;
    o.month = kToday.month;
    o.day = kToday.day;
    return o;
}

void runBase(HeadlessStage& h) {
    auto scene = platform::Scene::create();
    scene->addChild(std::make_unique<platform::Layer>());
    h.stage().runWithScene(std::move(scene));
    h.frames(1);
}

void openToFirstFrame(benchmark::State& state, Destination screen) {
    prepareStore();
    g = Global{};
    chooseMode(g, PlayMode::Challenge);
    HeadlessStage h(todayStage());
    runBase(h);
    h.stage().pushScene(newScreen(screen));
    h.frames(1);
    h.stage().popScene();
    h.frames(1);
    for (auto _ : state) {
        h.stage().pushScene(newScreen(screen));
        h.frames(1);
        state.PauseTiming();
        h.stage().popScene();
        h.frames(1);
        state.ResumeTiming();
    }
}

void BM_OpenStatsScreenToFirstFrame(benchmark::State& state) {
    openToFirstFrame(state, Destination::Statistics);
}

void BM_OpenLevelScreenToFirstFrame(benchmark::State& state) {
    openToFirstFrame(state, Destination::LevelSelection);
}

void BM_StatsScreenFrame(benchmark::State& state) {
    prepareStore();
    HeadlessStage h(todayStage());
    runBase(h);
    h.stage().pushScene(newScreen(Destination::Statistics));
    h.frames(2);
    for (auto _ : state) {
        h.stage().invalidate();
        h.frames(1);
    }
}

// A solve recorded into the ten years: read, merge, written in its group and flushed.
void BM_RecordSolveIntoTenYears(benchmark::State& state) {
    prepareStore();
    DaySolve solve;
    solve.date = kToday;
    solve.minSteps = 30;
    solve.moves = 31;
    solve.stars = 2;
    solve.code = "2222SAJSEDBSBU";
    for (auto _ : state) {
        ++solve.seconds;
        benchmark::DoNotOptimize(recordDaySolve(solve));
    }
}

// What the first read of a run costs, before the history is kept: the ten years parsed.
void BM_ParseTenYears(benchmark::State& state) {
    prepareStore();
    const std::string text = platform::settingsStore().getText(key::kDailyHistory, "");
    for (auto _ : state) benchmark::DoNotOptimize(parseDailyHistory(text));
}

// A level's solve as the game screen records it, into the same store.
void BM_RecordLevelSolve(benchmark::State& state) {
    prepareStore();
    g = Global{};
    chooseMode(g, PlayMode::Challenge);
    g.rec = newRecord();
    g.qix = 10;
    std::vector<int> best(static_cast<std::size_t>(numQuestions()), 40);
    for (auto _ : state) {
        // A better count and a first pass each time, so that both are written.
        --best[10];
        if (best[10] < 1) best[10] = 40;
        g.rec[10] = kRecOpen;
        platform::SettingsStore::WriteGroup together(platform::settingsStore());
        saveStepsRec(g, best);
        benchmark::DoNotOptimize(recordPass(g, 2));
    }
}

BENCHMARK(BM_OpenStatsScreenToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLevelScreenToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreenFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseTenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordLevelSolve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordSolveIntoTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
