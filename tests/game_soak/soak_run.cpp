/*
 * Runs one seeded soak: the monkey plays a step, the invariants check the device, and the first
 * broken rule ends the run. The result carries the counts, the screens seen, a hash of the steps
 * and, on failure, the recent history. The environment helpers supply the seed and limits that a
 * caller passes in.
 */
#include "tests/game_soak/soak_run.h"

#include "game/shared_random.h"
#include "tests/game_soak/invariants.h"
#include "tests/game_soak/monkey.h"
#include "tests/game_soak/soak_device.h"
#include "tests/support/scratch_folder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace soak {

// An unset or empty variable gives a random seed; text that does not start with a number gives 0.
unsigned soakSeed() {
    if (const char* env = std::getenv("QUILVANE_SOAK_SEED"); env && *env)
        return static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    return std::random_device{}();
}

double numberFromEnvironment(const char* name, double fallback) {
    const char* env = std::getenv(name);
    if (!env || !*env) return fallback;
    char* end = nullptr;
    const double value = std::strtod(env, &end);
    // The whole text must be a number: "500" gives 500, while "500x" gives the fallback.
    return end && *end == '\0' ? value : fallback;
}

SoakResult runSoak(unsigned seed, long steps, double seconds) {
    SoakResult result;
    result.seed = seed;
    // The game screen's own random choices replay with the run.
    g_mt.seed(seed);
    const ScratchFolder scratch("quilvane-soak");
    const std::string folder = scratch.str();
    {
        // The inner block destroys the device before the scratch folder's own lifetime ends.
        SoakDevice device(folder);
        Monkey monkey(device, seed);
        GameInvariants rules(true);
        const auto started = std::chrono::steady_clock::now();
        auto timeLeft = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                       .count() < seconds;
        };
        auto lastReport = started;
        // A positive seconds replaces the step limit altogether; steps is then ignored.
        for (long i = 0; seconds > 0 ? timeLeft() : i < steps; ++i) {
            // A long run says how far it has come once a minute.
            if (seconds > 0 &&
                std::chrono::steady_clock::now() - lastReport > std::chrono::minutes(1)) {
                lastReport = std::chrono::steady_clock::now();
                std::printf("soak: %ld steps, %d launches so far\n", i, device.launches());
                std::fflush(stdout);
            }
            // Folds every character of the step's text into an order-dependent hash, so runs that
            // played the same steps show the same trace.
            for (char c : monkey.step())
                result.trace = (result.trace ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
            // The rules must hear of a launch or a two-finger step before check judges the state
            // it left.
            if (monkey.launchedLastStep()) rules.launched();
            rules.oneFinger = !monkey.twoFingersLastStep();
            std::string fault = rules.check(device);
            // Counts the failing step too: a fault at i = 41 gives 42, the step count that reaches
            // it again.
            result.steps = i + 1;
            if (!fault.empty()) {
                result.failure = "step " + std::to_string(i + 1) + ": " + fault +
                                 "\nthe last steps, oldest first:\n";
                for (const std::string& s : monkey.history()) result.failure += "  " + s + "\n";
                break;
            }
        }
        result.launches = device.launches();
        result.screens = rules.screensSeen();
        result.mostLiveNodes = rules.mostLiveNodes();
    }
    return result;
}

} // namespace soak
