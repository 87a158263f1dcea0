#pragma once

#include "play/level_play.h"

enum class HintOutcome {
    Ignored,    // the result dialog or a message box is open
    NoCoins,    // the video offer was opened instead
    NoSolution, // no solved position can be reached from here
    NotApplied, // the move's piece is not on the screen (held by a finger)
    Moved,
};

// The hint button: for one coin, plays the first move of a shortest solution as a new
// counted move.
HintOutcome menuHintCallback(LevelPlay& play);
