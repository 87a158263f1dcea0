#pragma once

#include "tests/game_soak/soak_device.h"

#include <deque>
#include <random>
#include <string>

namespace soak {

// The random player: one step is a tap (mostly on a button or a piece found in the live node
// tree), a drag, a key, a wait, a change of the ad network's fill or a new launch. Every
// choice comes from one seeded generator, so a seed and a step count replay a run.
class Monkey {
public:
    Monkey(SoakDevice& device, unsigned seed);

    // Plays one step and returns what it did.
    std::string step();
    // A launch of its own, on the same day or the next (the daily bonus).
    void relaunch(bool nextDay);
    bool launchedLastStep() const { return launched_; }
    bool twoFingersLastStep() const { return twoFingers_; }

    // The last steps played, oldest first.
    const std::deque<std::string>& history() const { return history_; }
    void remember(std::string what);

private:
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    std::string tapButton();
    std::string tapLevel();
    std::string hintRun();
    // The result dialog's way to the best solution or the review, when it shows them.
    std::string tapDialogWord();
    std::string dragPiece();
    std::string tapAnywhere();
    std::string key();
    std::string wait();
    std::string closeAd();
    std::string changeAds();
    std::string drag(platform::Vec2 from, const char* what);
    std::string twoFingers();
    std::string backgroundAndBack();

    SoakDevice& device_;
    std::mt19937 rng_;
    Day day_;
    bool launched_ = false;
    bool twoFingers_ = false;
    // Hint presses still to come in the current run of them, one a step.
    int hintsLeft_ = 0;
    // The result dialog's words have led to the replay and to the review.
    bool watched_ = false, reviewed_ = false;
    bool backFromReview_ = false;
    std::deque<std::string> history_;
};

} // namespace soak
