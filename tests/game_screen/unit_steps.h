#pragma once

#include "core/board.h"

#include <optional>
#include <vector>

// The one-cell slides, in order, of the shortest run that takes the piece at move.first to
// move.second on `board`: how a finger or the arrows play a move. None when it cannot get there.
std::optional<std::vector<DragDir>> unitSteps(const Board& board, const Move& move);
