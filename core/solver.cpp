#include "core/solver.h"

#include "core/move_rules.h"
#include "core/move_table.h"
#include "core/shape.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

PositionMemo g_mp;

namespace {

// Enough for the largest built-in level without growing in the middle of a hint.
constexpr std::size_t kExpectedPositions = 1 << 16;

// No piece lists more than 16 moves (a small square with every neighbour free) and a board
// holds at most 20 pieces, so this bounds even boards with many empty cells.
constexpr int kMaxChildren = 16 * 20;

constexpr std::uint32_t kPlayingMask = 0x3DEF7BC0u; // indexes 6-9, 11-14, 16-19, 21-24, 26-29

// A position of the frontier: its hash, which cells carry a digit (heads and empty cells)
// and which are empty, as bit masks over the indexes, the board itself and the head that
// owns each covered cell. Expanding it needs no rebuild, and a move's hash is spliced from
// the few digits it changes.
struct Node {
    std::uint64_t hash;
    std::uint32_t digits;
    std::uint32_t empties;
    Board board;
    std::uint8_t owner[kCellCount];
    // The move back to the parent, which is always in the memo already.
    int backFrom;
    int backTo;
};

// A move of a frontier node with the hash it leads to; its board is only built when the
// position turns out to be new.
struct Child {
    std::uint64_t hash;
    std::uint32_t digits;
    std::uint32_t empties;
    std::uint32_t parent; // index in the frontier
    std::uint8_t from;
    std::uint8_t to;
    bool solved;
};

struct SearchBuffers {
    std::vector<Node> frontier;
    std::vector<Node> next;
    std::vector<Child> children;
    std::vector<std::uint64_t> visited;
    MoveList moves;
};

SearchBuffers& buffers() {
    static SearchBuffers b;
    return b;
}

// The search is compiled twice on x86-64, for processors with a popcount instruction and
// for the baseline, and the loader picks one; the bit counts below are the reason.
#if defined(__x86_64__) && defined(__GNUC__)
#define QUILVANE_SEARCH_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define QUILVANE_SEARCH_CLONES
#endif

inline int countBits(std::uint32_t v) {
    return __builtin_popcount(v);
}

inline std::uint32_t below(int i) {
    return (1u << i) - 1;
}

[[gnu::always_inline]] inline Node rootNode(const Board& b) {
    Node node{b.hash(), 0, 0, b, {}, 0, 0};
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        const std::uint8_t code = b.cells[i];
        if (!(code & kTailBit)) node.digits |= 1u << i;
        if (code == kEmpty) node.empties |= 1u << i;
        if (isShape(code)) {
            for (std::uint32_t f = footprint(code, i); f; f &= f - 1)
                node.owner[std::countr_zero(f)] = static_cast<std::uint8_t>(i);
        }
    }
    return node;
}

constexpr int kStep[4] = {-5, -1, 1, 5};

// Sets bit 4 x head + direction of a 128-bit set held in two words.
[[gnu::always_inline]] inline void mark(std::uint64_t* marks, int head, int dir,
                                        std::uint64_t present) {
    const int bit = 4 * head + dir;
    marks[bit >> 6] |= present << (bit & 63);
}

// The usual case, two empty cells. Each of the eight neighbours of the empty cells names the
// piece that could step into it; a piece stepping into both cells from the same side is named
// twice and taken once. A group lists at most two moves: bars may continue along themselves
// (their table entry), and a square can only continue into the other empty cell, when the two
// are side by side.
//
// The moves come out grouped by empty cell rather than in Board::genMoves order. Within one
// position that order cannot matter: unless the position is itself solved (only ever the
// start, which takes the ordered path), only a girl move can solve it and the girl has one
// move towards the exit at most. Across positions the order of expansion is free.
[[gnu::always_inline]] inline int listMovesTwoEmpty(const Node& node, int* moves) {
    const std::uint32_t e = node.empties;
    const std::uint64_t occupied = kPlayingMask & ~e;
    const int e1 = std::countr_zero(e);
    const int e2 = std::countr_zero(e & (e - 1));
    const bool sideBySide = e2 - e1 == 1 || e2 - e1 == 5;
    int heads[8];
    std::uint32_t named = 0;
    for (int dir = 0; dir < 4; ++dir) {
        const int from1 = e1 - kStep[dir];
        const int from2 = e2 - kStep[dir];
        heads[dir] = node.owner[from1];
        heads[4 + dir] = node.owner[from2];
        const std::uint32_t in1 = (occupied >> from1) & 1;
        const std::uint32_t in2 = (occupied >> from2) & 1 & ~(in1 & (heads[dir] == heads[4 + dir]));
        named |= (in1 << dir) | (in2 << (4 + dir));
    }
    const std::uint32_t blocked = ~e & ~63u;
    const int back = (node.backFrom << 6) | node.backTo;
    int count = 0;
    for (; named; named &= named - 1) {
        const int slot = std::countr_zero(named);
        const int h = heads[slot];
        const std::uint8_t shape = node.board.cells[h];
        const PairGroup& g = pairGroup(4 * h + (slot & 3), shape);
        // Selections by mask rather than by branch: these outcomes are data, not habits.
        moves[count] = g.move[0];
        count += ((g.need[0] & blocked) == 0) & (g.move[0] != back);
        const int isSquare = -static_cast<int>(shape == kSquare);
        const int other = (g.move[0] & ~63) | (e1 + e2 - (g.move[0] & 63));
        const int second = (other & isSquare) | (g.move[1] & ~isSquare);
        moves[count] = second;
        count += ((g.need[1] & blocked) == 0) & (sideBySide | !isSquare) & (second != back);
    }
    return count;
}

// Any number of empty cells, in the order of Board::genMoves. A move's first step enters an
// empty cell, so each empty cell names, per direction, the one piece that could step into it;
// marking (head, direction) and walking the marks from the lowest keeps the order of heads and
// of groups within a piece. A move is open when none of its cells is occupied; a continuation
// needs its first step's cells too, so its own test covers the first step.
[[gnu::always_inline]] inline int listMovesAnyEmpty(const Node& node, bool skipBack, int* moves) {
    const std::uint32_t e = node.empties;
    const std::uint64_t occupied = kPlayingMask & ~e;
    std::uint64_t marks[2] = {0, 0};
    // Pieces stepping up into an empty cell come from below it, and so on.
    const std::uint64_t sources[4] = {(std::uint64_t{e} << 5) & occupied,
                                      (std::uint64_t{e} << 1) & occupied, (e >> 1) & occupied,
                                      (e >> 5) & occupied};
    for (int dir = 0; dir < 4; ++dir) {
        for (std::uint64_t m = sources[dir]; m; m &= m - 1)
            mark(marks, node.owner[std::countr_zero(m)], dir, 1);
    }
    const std::uint32_t blocked = ~e & ~63u;
    int count = 0;
    for (int half = 0; half < 2; ++half) {
        for (std::uint64_t m = marks[half]; m; m &= m - 1) {
            const int bit = 64 * half + std::countr_zero(m);
            const int h = bit >> 2;
            const MoveGroup& g = moveGroup(node.board.cells[h], h, bit & 3);
            const int back = skipBack && h == node.backFrom ? node.backTo : 63;
            for (PieceMove mv : g.moves) {
                moves[count] = (h << 6) | toOf(mv);
                count += ((mv & blocked) == 0) & (toOf(mv) != back);
            }
        }
    }
    return count;
}

// The node's moves. The move back to the parent is left out unless the start is solved: only
// then can it lead to a solved position (the start itself, two moves on), and only then does
// the order of one position's moves matter, so that case keeps the ordered listing.
[[gnu::always_inline]] inline int listMoves(const Node& node, bool skipBack, int* moves) {
    return skipBack && countBits(node.empties) == 2 ? listMovesTwoEmpty(node, moves)
                                                    : listMovesAnyEmpty(node, skipBack, moves);
}

[[gnu::always_inline]] inline void describeChild(const Node& parent, int nDigits, int from, int to,
                                                 Child& child) {
    const std::uint8_t* c = parent.board.cells;
    const std::uint8_t s = c[from];
    child.from = static_cast<std::uint8_t>(from);
    child.to = static_cast<std::uint8_t>(to);
    // Only the girl can arrive at the exit; any other move leaves that cell as it was.
    child.solved = s == kGirl ? to == kExitHead : c[kExitHead] == kGirl;
    if (s == kSquare) {
        // Most moves: a square swaps places with an empty cell, so two digits change value
        // and none moves.
        const int shiftFrom = 3 * (nDigits - 1 - countBits(parent.digits & below(from)));
        const int shiftTo = 3 * (nDigits - 1 - countBits(parent.digits & below(to)));
        child.hash = parent.hash - (std::uint64_t{kSquare} << shiftFrom) +
                     (std::uint64_t{kSquare} << shiftTo);
        child.digits = parent.digits;
        child.empties = parent.empties ^ (1u << from) ^ (1u << to);
        return;
    }
    // Cells between the two footprints change; the number of digits among them stays the
    // same (a move neither adds nor removes pieces or empty cells), so they are replaced in
    // place. Cells the piece leaves become empty, cells it enters become tails.
    const std::uint32_t left = footprint(s, from);
    const std::uint32_t entered = footprint(s, to);
    const std::uint32_t touched = left | entered;
    const int lo = std::countr_zero(touched);
    const int hi = 31 - std::countl_zero(touched);
    const std::uint32_t range = below(hi) | (1u << hi);
    const std::uint32_t window = range & ~below(lo);
    child.empties = (parent.empties | left) & ~entered;
    child.digits = ((parent.digits | left) & ~entered) | (1u << to);
    std::uint64_t digits = 0;
    for (std::uint32_t w = child.digits & window; w; w &= w - 1) {
        const int i = std::countr_zero(w);
        // Cells the piece left are empty now; selects rather than branches.
        const std::uint32_t kept = c[i] & (((left >> i) & 1) - 1);
        const std::uint32_t isHead = -static_cast<std::uint32_t>(i == to);
        digits = digits * 8 + ((s & isHead) | (kept & ~isHead));
    }
    const int before = countBits(parent.digits & below(lo));
    const int count = countBits(parent.digits & window);
    const int shift = 3 * (nDigits - before - count);
    const std::uint64_t mask = ((std::uint64_t{1} << (3 * count)) - 1) << shift;
    child.hash = (parent.hash & ~mask) | (digits << shift);
}

// Written in place: a Node's board has a constructor, so building a temporary and copying it
// into the next frontier would cost a default construction for nothing.
[[gnu::always_inline]] inline void buildNode(const Node& parent, const Child& child, Node& node) {
    node.hash = child.hash;
    node.digits = child.digits;
    node.empties = child.empties;
    node.board = parent.board;
    std::memcpy(node.owner, parent.owner, sizeof node.owner);
    node.backFrom = child.to;
    node.backTo = child.from;
    const std::uint8_t s = parent.board.cells[child.from];
    applyMove(node.board.cells, child.from, child.to);
    for (std::uint32_t f = footprint(s, child.to); f; f &= f - 1)
        node.owner[std::countr_zero(f)] = static_cast<std::uint8_t>(child.to);
}

} // namespace

QUILVANE_SEARCH_CLONES SearchResult iddfs(const Board& start) {
    SearchBuffers& buf = buffers();
    const int n = start.nPiece();
    g_mp.reserve(kExpectedPositions);
    g_mp.clear();
    if (buf.frontier.empty()) buf.frontier.resize(1);
    buf.frontier.front() = rootNode(start);
    buf.frontier.front().backFrom = -1;
    const bool skipBack = !start.isSolved();
    g_mp.insert(buf.frontier.front().hash, 0);

    // Each depth in two passes: every child of the frontier is described first, then they
    // are entered in the same order, prefetching the memo slots a few children ahead.
    constexpr std::size_t kAhead = 16;
    int moves[kMaxChildren];
    std::size_t width = 1;
    for (int k = 0;; ++k) {
        std::size_t used = 0;
        for (std::size_t j = 0; j < width; ++j) {
            const Node& node = buf.frontier[j];
            if (buf.children.size() < used + kMaxChildren)
                buf.children.resize(2 * (used + kMaxChildren));
            Child* kids = buf.children.data() + used;
            const int count = listMoves(node, skipBack, moves);
            for (int i = 0; i < count; ++i) {
                describeChild(node, n, moves[i] >> 6, moves[i] & 63, kids[i]);
                kids[i].parent = static_cast<std::uint32_t>(j);
            }
            used += static_cast<std::size_t>(count);
        }
        // No child adds more than one node, so the next frontier never outgrows this.
        if (buf.next.size() < used) buf.next.resize(used);
        std::size_t fresh = 0;
        const Child* kids = buf.children.data();
        for (std::size_t i = 0; i < std::min(kAhead, used); ++i) g_mp.prefetch(kids[i].hash);
        for (std::size_t i = 0; i < used; ++i) {
            if (i + kAhead < used) g_mp.prefetch(kids[i + kAhead].hash);
            const Child& child = kids[i];
            if (child.solved) {
                // Depth k + 1 is only partly explored: keep the memo to depths 0 .. k and
                // the goal.
                for (std::size_t p = 0; p < fresh; ++p) g_mp.erase(buf.next[p].hash);
                g_mp.insert(child.hash, k + 1);
                return {child.hash, k + 1};
            }
            if (g_mp.insert(child.hash, k + 1))
                buildNode(buf.frontier[child.parent], child, buf.next[fresh++]);
        }
        if (fresh == 0) return {0, 0};
        buf.frontier.swap(buf.next);
        width = fresh;
    }
}

Move shortestPath(int nDigits, std::uint64_t goalHash, int depth, bool verbose) {
    SearchBuffers& buf = buffers();
    Board b;
    b.setFromHash(nDigits, goalHash);
    buf.visited.clear();
    buf.visited.push_back(goalHash);
    if (verbose) b.print2();

    Move result{0, 0};
    for (int c = depth; c > 0;) {
        b.genMoves(buf.moves);
        --c;
        for (const Move& mv : buf.moves) {
            b.doMove(mv);
            std::uint64_t h = b.hash();
            if (g_mp.find(h) == c) {
                buf.visited.push_back(h);
                if (verbose) b.print2();
                if (c == 0) result = {mv.second, mv.first};
                break;
            }
            b.doMove({mv.second, mv.first});
        }
    }
    if (verbose) {
        int number = 0;
        for (auto it = buf.visited.rbegin(); it != buf.visited.rend(); ++it) {
            b.setFromHash(nDigits, *it);
            std::printf("%d:\n", number++);
            b.print();
        }
    }
    return result;
}
