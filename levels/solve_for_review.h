#pragma once

#include "core/board.h"
#include "core/puzzle_group.h"

#include <memory>
#include <string>

// The solve the game screen hands to the review page: where it started, the line of play
// that reached the exit, and what the page's header names it by.
struct SolveForReview {
    bool ready = false;
    Board start;
    MoveList line;
    std::string title;
    // The start's group when it is known already (a puzzle's), so the page need not search.
    std::shared_ptr<const PuzzleGroup> group;
};
