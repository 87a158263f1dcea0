#pragma once

#include "play/level_play.h"

// Stages what a test of the rules needs without playing up to it: a move count, a hint taken,
// a due interstitial, a dialog or box open, a board changed behind the screen's back.
struct LevelPlayProbe {
    static std::int32_t& numSteps(LevelPlay& play) { return play.numSteps_; }
    static bool& hintUsed(LevelPlay& play) { return play.hintUsed_; }
    static bool& inteAdPending(LevelPlay& play) { return play.inteAdPending_; }
    static bool& mbShown(LevelPlay& play) { return play.mbShown_; }
    static bool& solvedDlgOpen(LevelPlay& play) { return play.solvedDlgOpen_; }
    static Board& board(LevelPlay& play) { return play.board_; }
};
