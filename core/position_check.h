#pragma once

#include "core/board.h"

// What keeps the playing cells of a board from being a position: every cell in exactly one
// whole piece, exactly one girl, exactly two empty cells. Faults of the pieces are reported
// before the girl, and the girl before the empty cells, which is the order in which a player
// building a puzzle can mend them.
enum class PositionFault {
    None,
    BadCode,     // a cell holds a code that is no piece, empty or border
    BrokenPiece, // a piece's other cells are missing, or it leaves the board
    StrayCell,   // a piece cell that belongs to no head
    NoGirl,
    SeveralGirls, // count: how many
    EmptyCells,   // count: how many cells are empty (a position has exactly 2)
};

struct PositionCheck {
    PositionFault fault = PositionFault::None;
    int count = 0; // the number the fault is about (girls, empty cells)
    int cell = 0;  // the index of the first cell at fault, for the piece faults

    bool ok() const { return fault == PositionFault::None; }
};

PositionCheck checkPosition(const Board& b);

// How many cells hold a girl's head, and how many are empty.
int girlCount(const Board& b);
int emptyCount(const Board& b);
