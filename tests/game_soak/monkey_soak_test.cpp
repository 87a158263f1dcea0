#include "tests/game_soak/soak_run.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// Random play of the whole game from launch, in two runs of their own that the test runner
// plays side by side, each from a seed of its own. QUILVANE_SOAK_SEED replays a run (in the first
// only) and QUILVANE_SOAK_STEPS sets its length; QUILVANE_SOAK_SECONDS plays the first for that
// long.
class MonkeySoak : public ::testing::TestWithParam<int> {};

TEST_P(MonkeySoak, EveryStepKeepsTheGamesRules) {
    const bool chosen = std::getenv("QUILVANE_SOAK_SEED") || std::getenv("QUILVANE_SOAK_SECONDS");
    if (chosen && GetParam() != 0) GTEST_SKIP() << "one run replays the chosen seed";
    // The suite plays two fixed seeds so that a test run repeats: whether 10000 random steps
    // reach every screen depends on the seed (some never get a level solved). make soak and
    // QUILVANE_SOAK_SEED play any other.
    constexpr unsigned kSuiteSeeds[] = {2005, 2002};
    const unsigned seed = chosen ? soak::soakSeed() : kSuiteSeeds[GetParam()];
    const auto steps = static_cast<long>(soak::numberFromEnvironment("QUILVANE_SOAK_STEPS", 10000));
    const double seconds = soak::numberFromEnvironment("QUILVANE_SOAK_SECONDS", 0);
    std::printf("soak seed %u (QUILVANE_SOAK_SEED=%u replays it)\n", seed, seed);
    std::fflush(stdout);
    const soak::SoakResult r = soak::runSoak(seed, steps, seconds);
    std::printf("soak: %ld steps, %d launches, at most %d live nodes, trace %016llx, screens seen: "
                "%s\n",
                r.steps, r.launches, r.mostLiveNodes, r.trace, joined(r.screens).c_str());
    if (!r.failure.empty()) {
        std::printf("soak failure with seed %u (QUILVANE_SOAK_SEED=%u QUILVANE_SOAK_STEPS=%ld "
                    "replays it):\n%s",
                    seed, seed, r.steps, r.failure.c_str());
        ADD_FAILURE() << "the soak broke a rule with seed " << seed;
    }
    // A run that never gets past the title tests nothing of the game.
    if (r.steps >= 10000) {
        for (const char* screen : {"select", "game", "settings", "help", "result dialog", "puzzles",
                                   "editor", "code", "replay", "review", "transfer"})
            EXPECT_TRUE(r.screens.count(screen)) << screen << " never seen, seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, MonkeySoak, ::testing::Range(0, 2));

} // namespace
