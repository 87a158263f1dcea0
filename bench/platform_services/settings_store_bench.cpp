#include "platform/store/settings_store.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string benchFolder() {
    auto folder = std::filesystem::temp_directory_path() /
                  ("quilvane-store-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder.string();
}

// A set is a committed transaction: what a coin change or a toggle costs the frame it happens in.
void setInt(benchmark::State& state) {
    std::string folder = benchFolder();
    auto store = platform::openSettingsStore(folder);
    int i = 0;
    for (auto _ : state) store->setInt("nCoin", ++i);
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(setInt);

// The record string of 100 levels, written on every pass.
void setRecordStringAndFlush(benchmark::State& state) {
    std::string folder = benchFolder();
    auto store = platform::openSettingsStore(folder);
    std::string record(100, '3');
    for (auto _ : state) {
        record[static_cast<size_t>(state.iterations() % 100)] ^= 1;
        store->setText("recBasicPackRelax", record);
        store->flush();
    }
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(setRecordStringAndFlush);

void getText(benchmark::State& state) {
    std::string folder = benchFolder();
    auto store = platform::openSettingsStore(folder);
    store->setText("recBasicPackRelax", std::string(100, '='));
    for (auto _ : state) benchmark::DoNotOptimize(store->getText("recBasicPackRelax", ""));
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(getText);

} // namespace

BENCHMARK_MAIN();
