#include "core/solver.h"

#include "core/head_key.h"
#include "core/move_masks.h"
#include "core/shape.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <vector>

namespace {

// Enough for the largest built-in level without growing in the middle of a hint.
constexpr std::size_t kExpectedPositions = 1 << 16;
// What prepare() makes ready: the forward search from the hardest start of the largest group
// known meets up to about 90,000 positions, with frontiers of some thousands.
constexpr std::size_t kPreparedPositions = 1 << 17;
constexpr std::size_t kPreparedFrontier = 1 << 13;
constexpr std::size_t kPreparedChildren = 1 << 16;

// No piece lists more than 16 moves (a small square with every neighbour free) and a board
// holds at most 20 pieces, so this bounds even boards with many empty cells.
constexpr int kMaxChildren = 16 * 20;

struct KeyBits {
    int bit[kCellCount] = {};
    constexpr KeyBits() {
        for (int i = kFirstCell; i <= kLastCell; ++i) bit[i] = headKeyBit(i);
    }
};
inline constexpr KeyBits kKeyBits{};

// A position of the frontier: its head key and its masks, from which its moves are listed
// without looking at a single cell.
struct Node {
    std::uint64_t key;
    // The parent's key: the move back to it is left out, as the parent is in the memo already.
    std::uint64_t parentKey;
    MoveMasks masks;
};

// A move of a frontier node with the key it leads to; the node it leads to is only built
// when the position turns out to be new.
struct Child {
    std::uint64_t key;
    std::uint32_t parent; // index in the frontier
    std::uint8_t from;
    std::uint8_t to;
    std::uint8_t shape;
};

struct SearchBuffers {
    std::vector<Node> frontier;
    std::vector<Node> next;
    std::vector<Child> children;
    std::vector<std::uint64_t> hashes;
    std::vector<std::uint64_t> nextHashes;
    std::vector<std::uint64_t> visited;
    MoveList moves;
};

// Whether the masks and head keys describe start exactly: every piece whole, inside the
// border, and no stray tail.
bool rebuildsExactly(const Board& start, std::uint64_t key) {
    Board rebuilt;
    setFromHeadKey(rebuilt, key);
    if (!(rebuilt == start)) return false;
    for (int i = 0; i < kCellCount; ++i) {
        if (!isPlayingCell(i) && rebuilt.cells[i] != kBorder) return false;
    }
    return true;
}

Node nodeOf(const Board& b, std::uint64_t key) {
    // Head keys use 60 bits, so no child is taken for the start's parent.
    Node node{key, ~std::uint64_t{0}, {0, {}}};
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        const std::uint8_t code = b.cells[i];
        if (code == kEmpty && i % 5 != 0) node.masks.empties |= 1u << i;
        if (isShape(code)) node.masks.heads[code - 1] |= 1u << i;
    }
    return node;
}

// The girl's heads that can step onto the exit: from above, from the left, from the right.
[[gnu::always_inline]] inline bool canSolve(const MoveMasks& m) {
    auto freeBoth = [&m](int a, int b) { return (~m.empties & ((1u << a) | (1u << b))) == 0; };
    const std::uint32_t girl = m.heads[kGirl - 1];
    return ((girl >> (kExitHead - 5)) & 1 & freeBoth(27, 28)) |
           ((girl >> (kExitHead - 1)) & 1 & freeBoth(23, 28)) |
           ((girl >> (kExitHead + 1)) & 1 & freeBoth(22, 27));
}

// The node's moves as children, but for the one back to its parent. The order of one node's
// moves does not matter: the node is not solved (only the start could be, and a solved start
// takes the plain search), so only a girl move can solve a child, and the girl has one move
// onto the exit at most.
[[gnu::always_inline]] inline int listChildren(const Node& node, std::uint32_t parent,
                                               Child* kids) {
    const std::uint64_t key = node.key;
    const std::uint64_t back = node.parentKey;
    int n = 0;
    forEachMoveKind(node.masks, [&](std::uint32_t heads, int offset) {
        for (; heads; heads &= heads - 1) {
            const int from = std::countr_zero(heads);
            const int to = from + offset;
            const int fromBit = kKeyBits.bit[from];
            const std::uint64_t shape = (key >> fromBit) & 7;
            Child& kid = kids[n];
            kid.key = key ^ (shape << fromBit) ^ (shape << kKeyBits.bit[to]);
            kid.parent = parent;
            kid.from = static_cast<std::uint8_t>(from);
            kid.to = static_cast<std::uint8_t>(to);
            kid.shape = static_cast<std::uint8_t>(shape);
            n += kid.key != back;
        }
    });
    return n;
}

[[gnu::always_inline]] inline void buildNode(const Node& parent, const Child& child, Node& node) {
    node = parent;
    node.key = child.key;
    node.parentKey = parent.key;
    node.masks.heads[child.shape - 1] ^= (1u << child.from) | (1u << child.to);
    node.masks.empties = (node.masks.empties | footprint(child.shape, child.from)) &
                         ~footprint(child.shape, child.to);
}

// The search as plainly stated, with the board rebuilt from each hash: for a solved start,
// where the order of the start's moves decides the goal, and for a board that the masks
// cannot hold.
SearchResult plainSearch(const Board& start, int n, SearchMemo& searchMemo, SearchBuffers& buf) {
    PositionMemo& memo = searchMemo.restart(n, false);
    memo.insert(start.hash(), 0);
    buf.hashes.assign(1, start.hash());
    Board b = start;
    for (int k = 0;; ++k) {
        buf.nextHashes.clear();
        for (std::uint64_t h : buf.hashes) {
            b.setFromHash(n, h);
            b.genMoves(buf.moves);
            for (const Move& mv : buf.moves) {
                b.doMove(mv);
                const std::uint64_t child = b.hash();
                if (b.isSolved()) {
                    memo.insert(child, k + 1);
                    return {child, k + 1};
                }
                if (!memo.contains(child)) buf.nextHashes.push_back(child);
                b.doMove({mv.second, mv.first});
            }
        }
        buf.hashes.clear();
        for (std::uint64_t h : buf.nextHashes) {
            if (memo.insert(h, k + 1)) buf.hashes.push_back(h);
        }
        if (buf.hashes.empty()) return {0, 0};
    }
}

SearchResult maskSearch(const Board& start, int n, std::uint64_t key, SearchMemo& searchMemo,
                        SearchBuffers& buf) {
    PositionMemo& memo = searchMemo.restart(n, true);
    memo.reserve(kExpectedPositions);
    if (buf.frontier.empty()) buf.frontier.resize(1);
    buf.frontier.front() = nodeOf(start, key);
    memo.insert(key, 0);

    // Each depth in two passes: every child of the frontier is listed first, then they are
    // entered in the same order, prefetching the memo slots a few children ahead. A solved
    // child ends the search in the first pass, before anything of depth k + 1 is entered.
    constexpr std::size_t kAhead = 16;
    std::size_t width = 1;
    for (int k = 0;; ++k) {
        std::size_t used = 0;
        for (std::size_t j = 0; j < width; ++j) {
            if (buf.children.size() < used + kMaxChildren)
                buf.children.resize(2 * (used + kMaxChildren));
            const Node& node = buf.frontier[j];
            Child* kids = buf.children.data() + used;
            const int count = listChildren(node, static_cast<std::uint32_t>(j), kids);
            if (canSolve(node.masks)) {
                for (int i = 0; i < count; ++i) {
                    if (kids[i].to == kExitHead && kids[i].shape == kGirl) {
                        memo.insert(kids[i].key, k + 1);
                        return {hashOfHeadKey(kids[i].key), k + 1};
                    }
                }
            }
            used += static_cast<std::size_t>(count);
        }
        // No child adds more than one node, so the next frontier never outgrows this.
        if (buf.next.size() < used) buf.next.resize(used);
        memo.makeRoom(used);
        std::size_t fresh = 0;
        const Child* kids = buf.children.data();
        // The slot of each child is worked out once, when it is prefetched.
        std::size_t slots[kAhead];
        for (std::size_t i = 0; i < std::min(kAhead, used); ++i) {
            slots[i] = memo.slotOf(kids[i].key);
            memo.prefetchSlot(slots[i]);
        }
        const int depth = k + 1;
        for (std::size_t i = 0; i < used; ++i) {
            const std::size_t slot = slots[i % kAhead];
            if (i + kAhead < used) {
                slots[i % kAhead] = memo.slotOf(kids[i + kAhead].key);
                memo.prefetchSlot(slots[i % kAhead]);
            }
            const Child& child = kids[i];
            if (memo.insertAt(slot, child.key, depth))
                buildNode(buf.frontier[child.parent], child, buf.next[fresh++]);
        }
        if (fresh == 0) return {0, 0};
        buf.frontier.swap(buf.next);
        width = fresh;
    }
}

} // namespace

struct Solver::Buffers : SearchBuffers {
    SearchMemo memo;
};

namespace {

// The storage of the last solver that ended, for the next one. Never destroyed, since a
// solver held by a static object may hand its storage back at exit.
struct KeptBuffers {
    std::mutex lock;
    std::unique_ptr<Solver::Buffers> buffers;
};
KeptBuffers& kept() {
    static KeptBuffers* const one = new KeptBuffers;
    return *one;
}

// Grows v toward n elements by up to `bytes`; true once it has them.
template <class T> bool growToward(std::vector<T>& v, std::size_t n, std::size_t bytes) {
    if (v.size() >= n) return true;
    v.reserve(n);
    v.resize(std::min(n, v.size() + std::max<std::size_t>(bytes / sizeof(T), 1)));
    return v.size() >= n;
}

} // namespace

Solver::Solver() {
    {
        const std::lock_guard<std::mutex> hold(kept().lock);
        buffers_ = std::move(kept().buffers);
    }
    if (!buffers_) buffers_ = std::make_unique<Buffers>();
    buffers_->memo.clear();
}

Solver::~Solver() {
    const std::lock_guard<std::mutex> hold(kept().lock);
    kept().buffers = std::move(buffers_);
}

const SearchMemo& Solver::memo() const {
    return buffers_->memo;
}

bool Solver::prepare(std::chrono::microseconds slice) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + slice;
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    Buffers& b = *buffers_;
    for (;;) {
        // The frontiers are only ever resized, so what they hold past a search is scratch.
        bool done = growToward(b.frontier, kPreparedFrontier, kChunk);
        done = growToward(b.next, kPreparedFrontier, kChunk) && done;
        done = growToward(b.children, kPreparedChildren, kChunk) && done;
        done = b.memo.prepare(kPreparedPositions, kChunk) && done;
        if (done) return true;
        if (Clock::now() >= until) return false;
    }
}

SearchResult Solver::iddfs(const Board& start) {
    const int n = start.nPiece();
    const std::uint64_t key = headKey(start);
    if (start.isSolved() || !rebuildsExactly(start, key))
        return plainSearch(start, n, buffers_->memo, *buffers_);
    return maskSearch(start, n, key, buffers_->memo, *buffers_);
}

Move Solver::walkBack(int nDigits, std::uint64_t goalHash, int depth,
                      std::vector<std::uint64_t>* visited) {
    MoveList& moves = buffers_->moves;
    Board b;
    b.setFromHash(nDigits, goalHash);
    if (visited) visited->assign(1, goalHash);
    Move result{0, 0};
    for (int c = depth; c > 0;) {
        b.genMoves(moves);
        --c;
        for (const Move& mv : moves) {
            b.doMove(mv);
            if (buffers_->memo.find(b) == c) {
                if (visited) visited->push_back(b.hash());
                if (c == 0) result = {mv.second, mv.first};
                break;
            }
            b.doMove({mv.second, mv.first});
        }
    }
    return result;
}

Move Solver::shortestPath(int nDigits, std::uint64_t goalHash, int depth) {
    return walkBack(nDigits, goalHash, depth, nullptr);
}

std::string Solver::shortestPathTrace(int nDigits, std::uint64_t goalHash, int depth) {
    std::vector<std::uint64_t>& visited = buffers_->visited;
    walkBack(nDigits, goalHash, depth, &visited);
    std::string text;
    int number = 0;
    Board b;
    for (auto it = visited.rbegin(); it != visited.rend(); ++it) {
        b.setFromHash(nDigits, *it);
        text += std::to_string(number++) + ":\n" + b.text() + "\n";
    }
    return text;
}

MoveList shortestSolution(Board board) {
    Solver solver;
    MoveList out;
    while (!board.isSolved()) {
        const SearchResult found = solver.iddfs(board);
        if (found.depth == 0) break;
        const Move mv = solver.shortestPath(board.nPiece(), found.goalHash, found.depth);
        board.doMove(mv);
        out.push_back(mv);
    }
    return out;
}
