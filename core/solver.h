#pragma once

#include "core/board.h"
#include "core/search_memo.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The solved position first met and its distance in moves; (0, 0) when none can be reached.
struct SearchResult {
    std::uint64_t goalHash;
    int depth;
};

// One caller's solver: the memo of its last search (position hash -> moves from its start)
// and the buffers its searches reuse. Each caller holds its own, so no two searches share
// state. The storage goes on to the next solver made when this one ends, so that a new
// screen's first hint does not meet memory the process has never used.
class Solver {
public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Breadth-first search from start, depth by depth, until a position with the girl at the
    // exit is met (named as an iterative deepening search, which it is not). The start itself is
    // never tested. On return the memo holds every position of depth 0 .. depth - 1 and the solved
    // one at depth; after (0, 0), every position reachable.
    SearchResult iddfs(const Board& start);

    // The first move of a shortest solution, found by walking the memo back from the goal
    // that the iddfs just made returned. nDigits is the start position's nPiece(). (0, 0) for
    // depth 0.
    Move shortestPath(int nDigits, std::uint64_t goalHash, int depth);

    // The same walk as text for a debug log: the positions from the start ("0:") to the
    // solved one, each numbered and drawn as Board::text draws it. Writes nothing anywhere.
    std::string shortestPathTrace(int nDigits, std::uint64_t goalHash, int depth);

    // Makes the storage for a search of the largest group ready, about `slice` of time a call,
    // so that no hint has to touch new memory; true once it is. For a screen's frames before
    // its first hint.
    bool prepare(std::chrono::microseconds slice);

    const SearchMemo& memo() const;

    // The storage of a search, opaque outside the solver.
    struct Buffers;

private:
    // Walks back from the goal; `visited` receives the hashes from the goal to the start.
    Move walkBack(int nDigits, std::uint64_t goalHash, int depth,
                  std::vector<std::uint64_t>* visited);

    std::unique_ptr<Buffers> buffers_;
};

// A whole shortest solution from board, move by move as repeated hints would play it; empty
// when the board is solved or the girl cannot get out. Each move is one search.
MoveList shortestSolution(Board board);
