#pragma once

#include "core/board.h"
#include "core/search_memo.h"

#include <cstdint>

// The solved position first met and its distance in moves; (0, 0) when none can be reached.
struct SearchResult {
    std::uint64_t goalHash;
    int depth;
};

// Breadth-first search from start, depth by depth, until a position with the girl at the
// exit is met. The start itself is never tested. On return g_mp holds every position of
// depth 0 .. depth - 1 and the solved one at depth; after (0, 0), every position reachable.
SearchResult iddfs(const Board& start);

// The first move of a shortest solution, found by walking g_mp back from the goal that the
// iddfs just made returned. nDigits is the start position's nPiece(). (0, 0) for depth 0.
// verbose writes the walk to standard output.
Move shortestPath(int nDigits, std::uint64_t goalHash, int depth, bool verbose);

// A whole shortest solution from board, move by move as repeated hints would play it; empty
// when the board is solved or the girl cannot get out. Each move is one search.
MoveList shortestSolution(Board board);

// The memo of the last search: position hash -> moves from its start.
extern SearchMemo g_mp;
