/*
 * Keeps a table of named measurements and runs one of them in a new copy of this program, whose
 * figures come back as text through a pipe. runFresh starts the child and reads its output; the
 * child enters freshProcessMain, looks the name up in the same table and prints. Both ends share
 * the flag prefix and the line format, so these change together.
 */
#include "bench/core/fresh_process.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::map<std::string, FreshMeasure>& measures() {
    static std::map<std::string, FreshMeasure> all;
    return all;
}

const std::string kFlag = "--fresh=";

} // namespace

void registerFreshMeasure(const std::string& name, FreshMeasure measure) {
    // A name registered twice keeps the later measurement.
    measures()[name] = std::move(measure);
}

double pageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_minflt);
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void runFresh(benchmark::State& state, const std::string& name, const std::string& arg) {
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string flag = kFlag + name;
        std::string argument = arg;
        char self[] = "/proc/self/exe";
        std::vector<char*> argv{self, flag.data(), argument.data(), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end, or the read loop below would wait forever for
        // end of file.
        close(out[1]);
        std::string text;
        char buf[4096];
        // Drained before waitpid: a child blocked on a full pipe could never exit.
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        // The spawn result is tested first, since pid names a child only when the spawn succeeded.
        if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the fresh process failed");
            return;
        }
        // One "name value" a line.
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            const std::size_t space = line.find(' ');
            // The first space splits the line, so a figure's name must not contain one.
            if (space != std::string::npos)
                state.counters[line.substr(0, space)] = std::atof(line.c_str() + space + 1);
            at = end + 1;
        }
    }
}

int freshProcessMain(int argc, char** argv) {
    // Tested before benchmark::Initialize, so a child never runs the benchmarks.
    if (argc >= 2 && std::string(argv[1]).rfind(kFlag, 0) == 0) {
        const std::string name = std::string(argv[1]).substr(kFlag.size());
        const auto found = measures().find(name);
        // The non-zero exit code makes runFresh report an error in the parent.
        if (found == measures().end()) return 2;
        for (const auto& [key, value] : found->second(argc >= 3 ? argv[2] : ""))
            std::printf("%s %.6g\n", key.c_str(), value);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
