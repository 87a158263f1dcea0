#include "core/solver.h"

#include "core/shape.h"

#include <cstring>
#include <vector>

PositionMemo g_mp;

namespace {

// Enough for the largest built-in level without growing in the middle of a hint.
constexpr std::size_t kExpectedPositions = 1 << 16;

// Per shape, the farthest cell a piece covers past its head.
constexpr int kReach[8] = {0, 6, 1, 5, 0, 6, 6, 10};

// No piece lists more than 16 moves (a small square with every neighbour free) and a board
// holds at most 20 pieces, so this bounds even boards with many empty cells.
constexpr int kMaxChildren = 16 * 20;

struct SearchBuffers {
    std::vector<std::uint64_t> frontier;
    std::vector<std::uint64_t> next;
    std::vector<std::uint64_t> visited;
    MoveList moves;
};

SearchBuffers& buffers() {
    static SearchBuffers b;
    return b;
}

// A board being expanded, with the digit count before each index so that a move's new hash
// can be spliced from the few cells it touches instead of rehashing the whole board.
struct Expansion {
    Board board;
    int digitsBefore[kLastCell + 2];
};

const Board& emptyBoard() {
    static const Board b = [] {
        Board e;
        e.setFromHash(0, 0);
        return e;
    }();
    return b;
}

// The same placement as Board::setFromHash, which trusts its input: the solver only
// rebuilds hashes it made itself.
void rebuild(Expansion& x, int nDigits, std::uint64_t hash) {
    std::uint8_t* c = x.board.cells;
    std::memcpy(c, emptyBoard().cells, sizeof x.board.cells);
    int k = 0;
    int shift = 3 * (nDigits - 1);
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        x.digitsBefore[i] = k;
        if (c[i] != kEmpty || k == nDigits) continue;
        auto digit = static_cast<std::uint8_t>((hash >> shift) & 7);
        shift -= 3;
        ++k;
        c[i] = digit;
        const ShapeTail& tail = kShapeTails[digit];
        auto t = static_cast<std::uint8_t>(kTailBit | digit);
        for (int j = 0; j < tail.count; ++j) c[i + tail.offsets[j]] = t;
    }
    x.digitsBefore[kLastCell + 1] = k;
}

// The hash after mv: only cells between the lower head and the farther end of the piece
// change, and the number of digits there stays the same (a move neither adds nor removes
// pieces or empty cells), so their digits are replaced in place.
std::uint64_t hashAfter(const Expansion& x, int nDigits, std::uint64_t hash, const Board& moved,
                        const Move& mv) {
    int lo = mv.first < mv.second ? mv.first : mv.second;
    int hi = (mv.first < mv.second ? mv.second : mv.first) + kReach[x.board.cells[mv.first]];
    std::uint64_t window = 0;
    for (int i = lo; i <= hi; ++i) {
        std::uint8_t code = moved.cells[i];
        if (!(code & kTailBit)) window = window * 8 + code;
    }
    int before = x.digitsBefore[lo];
    int count = x.digitsBefore[hi + 1] - before;
    int shift = 3 * (nDigits - before - count);
    std::uint64_t mask = ((std::uint64_t{1} << (3 * count)) - 1) << shift;
    return (hash & ~mask) | (window << shift);
}

} // namespace

SearchResult iddfs(const Board& start) {
    SearchBuffers& buf = buffers();
    const int n = start.nPiece();
    g_mp.reserve(kExpectedPositions);
    g_mp.clear();
    buf.frontier.clear();
    buf.next.clear();

    const std::uint64_t startHash = start.hash();
    g_mp.insert(startHash, 0);
    buf.frontier.push_back(startHash);

    Expansion x;
    std::uint64_t childHash[kMaxChildren];
    bool childSolved[kMaxChildren];
    for (int k = 0;; ++k) {
        buf.next.clear();
        for (std::uint64_t hash : buf.frontier) {
            rebuild(x, n, hash);
            x.board.genMoves(buf.moves);
            int count = 0;
            for (const Move& mv : buf.moves) {
                Board moved = x.board;
                moved.doMove(mv);
                childHash[count] = hashAfter(x, n, hash, moved, mv);
                childSolved[count] = moved.isSolved();
                g_mp.prefetch(childHash[count]);
                ++count;
            }
            for (int i = 0; i < count; ++i) {
                if (childSolved[i]) {
                    // Depth k + 1 is only partly explored: keep the memo to depths 0 .. k
                    // and the goal.
                    for (std::uint64_t pending : buf.next) g_mp.erase(pending);
                    g_mp.insert(childHash[i], k + 1);
                    return {childHash[i], k + 1};
                }
                if (g_mp.insert(childHash[i], k + 1)) buf.next.push_back(childHash[i]);
            }
        }
        if (buf.next.empty()) return {0, 0};
        buf.frontier.swap(buf.next);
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
