#include "platform/store/settings_store.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A set is a committed transaction: what a coin change or a toggle costs the frame it happens in.
void setInt(benchmark::State& state) {
    const ScratchFolder scratch("quilvane-store-bench");
    const std::string folder = scratch.str();
    auto store = platform::openSettingsStore(folder);
    int i = 0;
    for (auto _ : state) store->setInt("nCoin", ++i);
    store.reset();
}
BENCHMARK(setInt);

// The record string of 100 levels, written on every pass.
void setRecordStringAndFlush(benchmark::State& state) {
    const ScratchFolder scratch("quilvane-store-bench");
    const std::string folder = scratch.str();
    auto store = platform::openSettingsStore(folder);
    std::string record(100, '3');
    for (auto _ : state) {
        record[static_cast<size_t>(state.iterations() % 100)] ^= 1;
        store->setText("recBasicPackRelax", record);
        store->flush();
    }
    store.reset();
}
BENCHMARK(setRecordStringAndFlush);

void getText(benchmark::State& state) {
    const ScratchFolder scratch("quilvane-store-bench");
    const std::string folder = scratch.str();
    auto store = platform::openSettingsStore(folder);
    store->setText("recBasicPackRelax", std::string(100, '='));
    for (auto _ : state) benchmark::DoNotOptimize(store->getText("recBasicPackRelax", ""));
    store.reset();
}
BENCHMARK(getText);

} // namespace

BENCHMARK_MAIN();
