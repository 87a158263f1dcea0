#include "tests/game_soak/soak_run.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// Random play of the whole game from launch. QUILVANE_SOAK_SEED replays a run and
// QUILVANE_SOAK_STEPS sets its length; QUILVANE_SOAK_SECONDS plays for that long instead.
TEST(MonkeySoak, EveryStepKeepsTheGamesRules) {
    const unsigned seed = soak::soakSeed();
    const auto steps = static_cast<long>(soak::numberFromEnvironment("QUILVANE_SOAK_STEPS", 20000));
    const double seconds = soak::numberFromEnvironment("QUILVANE_SOAK_SECONDS", 0);
    std::printf("soak seed %u (QUILVANE_SOAK_SEED=%u replays it)\n", seed, seed);
    std::fflush(stdout);
    const soak::SoakResult r = soak::runSoak(seed, steps, seconds);
    std::printf("soak: %ld steps, %d launches, screens seen: %s\n", r.steps, r.launches,
                joined(r.screens).c_str());
    if (!r.failure.empty()) {
        std::printf("soak failure with seed %u (QUILVANE_SOAK_SEED=%u QUILVANE_SOAK_STEPS=%ld "
                    "replays it):\n%s",
                    seed, seed, r.steps, r.failure.c_str());
        ADD_FAILURE() << "the soak broke a rule with seed " << seed;
    }
    // A run that never gets past the title tests nothing of the game.
    if (r.steps >= 5000) {
        for (const char* screen : {"select", "game", "settings", "help", "result dialog"})
            EXPECT_TRUE(r.screens.count(screen)) << screen << " never seen, seed " << seed;
    }
}

} // namespace
