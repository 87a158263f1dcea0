#pragma once

#include "core/board.h"
#include "platform/nodes/node.h"

// A small picture of a position: the board's dark ground and each piece in its block's colour,
// `unit` design units a cell, centred at `centre` in `parent`.
void addBoardThumbnail(platform::Node& parent, const Board& board, platform::Vec2 centre,
                       float unit, int z);
