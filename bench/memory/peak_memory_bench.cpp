// The peak memory of the game as a player's run makes it: the headless runner in a process of
// its own, its largest resident set read from the system when it ends. The heaviest run is
// opening the largest group's hardest start by its share code, then solving it by hints: the
// code entry searches the whole group (175,580 positions), the game screen keeps the group's
// distances and answers the 65 hints from them, and the result dialog comes up at the end.
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalKiB = 56 * 1024;
constexpr const char* kHardestOfLargest = "p=22EK4QF5XUFZ2M";

struct Run {
    long peakKiB = 0;
    std::string finalTree;
    bool ended = false;
};

// Runs the runner on `script` over a fresh settings folder; the tree dumped at its end tells
// that the run went where it was meant to.
Run runHeadless(const std::string& script, const std::vector<std::string>& extra) {
    ScratchFolder scratch("quilvane-peak-memory");
    const std::string scriptFile = (scratch.path() / "script.txt").string();
    const std::string treeFile = (scratch.path() / "end.txt").string();
    std::ofstream(scriptFile) << script << "dump " << treeFile << "\n";
    std::vector<std::string> args{QUILVANE_HEADLESS, "--settings",
                                  (scratch.path() / "settings").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(scriptFile);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string data = "XDG_DATA_HOME=" + scratch.str();
    std::vector<std::string> env{data};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Run run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKiB = usage.ru_maxrss;
    std::stringstream tree;
    tree << std::ifstream(treeFile).rdbuf();
    run.finalTree = tree.str();
    return run;
}

void report(benchmark::State& state, long least, long most) {
    state.counters["peak_KiB_least"] = static_cast<double>(least);
    state.counters["peak_KiB_most"] = static_cast<double>(most);
    state.counters["goal_KiB"] = kGoalKiB;
    state.counters["margin_KiB"] = kGoalKiB - static_cast<double>(most);
}

void measure(benchmark::State& state, const std::string& script,
             const std::vector<std::string>& extra, const std::string& mustShow) {
    long least = 0, most = 0;
    for (auto _ : state) {
        const Run run = runHeadless(script, extra);
        if (!run.ended || run.finalTree.find(mustShow) == std::string::npos) {
            state.SkipWithError(("the run did not end showing " + mustShow).c_str());
            return;
        }
        least = least ? std::min(least, run.peakKiB) : run.peakKiB;
        most = std::max(most, run.peakKiB);
    }
    report(state, least, most);
}

void BM_PeakMemoryTitle(benchmark::State& state) {
    measure(state, "wait 1\n", {}, "title");
}

void BM_PeakMemoryCodeEntryThen65Hints(benchmark::State& state) {
    std::string script = "wait 2\nkey n\nwait 1\n"; // the search, then "No" to saving it
    for (int i = 0; i < 65; ++i) script += "key h\nwait 0.5\n";
    script += "wait 2\n";
    measure(state, script, {"--address", kHardestOfLargest}, "65 / 65 steps");
}

} // namespace

// Each run is a process of its own: the time shown is that of a whole run.
BENCHMARK(BM_PeakMemoryTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PeakMemoryCodeEntryThen65Hints)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_MAIN();
