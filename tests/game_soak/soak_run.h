#pragma once

#include <set>
#include <string>

namespace soak {

struct SoakResult {
    unsigned seed = 0;
    long steps = 0;
    int launches = 0;
    std::set<std::string> screens;
    int mostLiveNodes = 0;
    // A digest of every step played, equal for two runs that replayed each other.
    unsigned long long trace = 0;
    // Empty when every step kept the rules; else the fault, the step and the steps before it.
    std::string failure;
};

// A monkey run of `steps` steps (or until `seconds` have passed, when above 0) on a fresh
// device, checking the game's rules after every step.
SoakResult runSoak(unsigned seed, long steps, double seconds = 0);

// The seed to use: QUILVANE_SOAK_SEED when set, else a new one.
unsigned soakSeed();
// A number from the environment, or `fallback`.
double numberFromEnvironment(const char* name, double fallback);

} // namespace soak
