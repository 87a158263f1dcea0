#pragma once

#include "core/board.h"
#include "platform/input/key.h"
#include "play/board_keys.h"

#include <vector>

// The keys that play `move` of the board the keys stand on: arrows that take the cursor to
// the piece, Enter, the one-cell slides of the shortest way there, Enter again. Empty when
// the cursor cannot reach the piece or the piece cannot reach its place.
std::vector<platform::Key> keysForMove(const BoardKeys& keys, const Board& board, const Move& move);

// The arrow that slides a piece or moves the cursor in `dir`.
platform::Key arrowKey(DragDir dir);
