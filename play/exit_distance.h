#pragma once

#include "core/board.h"
#include "core/puzzle_group.h"

#include <cstddef>
#include <memory>

// Moves to the exit from any position of the level in play, for the counter on the game
// screen: the start's group searched a slice a frame (or the one a puzzle came with), after
// which each answer is a look-up.
class ExitDistance {
public:
    static constexpr int kUnknown = -1;

    // The group of `start`; `known` when it has been searched already. Nothing is searched
    // again for the start asked last.
    void follow(const Board& start, std::shared_ptr<const PuzzleGroup> known = {});
    // A slice of the search, once a frame; true once the distances are known.
    bool step(std::size_t budget = PuzzleGroup::kFrameBudget);
    bool ready() const;
    // Moves to the exit from b, or kUnknown (still searching, no way out, not of the group).
    int distance(const Board& b) const;

private:
    const PuzzleGroup* group() const;

    Board start_;
    bool following_ = false;
    std::shared_ptr<const PuzzleGroup> known_;
    std::unique_ptr<PuzzleGroup> searched_;
};
