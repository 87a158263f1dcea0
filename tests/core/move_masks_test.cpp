/*
 * Holds the bit-mask move generator, the head key and the solver's memo against the plain Board as
 * reference. Mask moves are compared with genMoves on positions that a finished search left in the
 * memo and on boards packed at random. The head key must rebuild the default board and each level,
 * and must change with a move in just two digits. The memo must know the positions of its own
 * search and report others as absent.
 */
#include "core/head_key.h"
#include "core/move_masks.h"
#include "core/solver.h"
#include "levels/level_pack.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <vector>

namespace {

Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

// Bit i stands for cell i, and heads[0] belongs to shape 1. Tail codes such as 0x11 lie above 7,
// so a piece sets one bit, at its head.
MoveMasks masksOf(const Board& b) {
    MoveMasks m{0, {}};
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (b.cells[i] == kEmpty) m.empties |= 1u << i;
        if (b.cells[i] >= 1 && b.cells[i] <= 7) m.heads[b.cells[i] - 1] |= 1u << i;
    }
    return m;
}

// The masks list the moves of Board::genMoves, in another order and without the repeats that
// two paths to one corner give when more than two cells are empty.
void expectSameMoves(const Board& b) {
    MoveList listed;
    b.genMoves(listed);
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    // Repeats are not removed here, so a move that the masks give twice fails the comparison.
    MoveList masked;
    forEachMoveKind(masksOf(b), [&](std::uint32_t heads, int offset) {
        // heads & (heads - 1) clears the lowest set bit, so each turn takes one head: 0b1100 gives
        // cell 2, then cell 3.
        for (; heads; heads &= heads - 1) {
            const int from = std::countr_zero(heads);
            masked.emplace_back(from, from + offset);
        }
    });
    std::sort(masked.begin(), masked.end());
    ASSERT_EQ(masked, listed) << b.text();
}

TEST(MoveMasks, EveryPositionOfSeveralLevelsListsTheBoardsMoves) {
    Solver solver;
    for (int q : {0, 39, 79, 99}) {
        const Board start = level(q);
        // The search fills the memo that is walked below.
        solver.iddfs(start);
        Board b;
        solver.memo().forEach([&](std::uint64_t hash, int) {
            // Leading zeros vanish in the hash, so it cannot tell its own digit count. The start
            // supplies it, because a move keeps the number of pieces and empty cells.
            b.setFromHash(start.nPiece(), hash);
            expectSameMoves(b);
        });
    }
}

TEST(MoveMasks, BoardsWithMoreEmptyCells) {
    // Boards packed at random from a fixed seed, with about a third of the cells left empty,
    // so that every shape meets every kind of free neighbourhood.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        // The product wraps at 32 bits. The upper half is returned because the low bits of such a
        // generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 3000; ++round) {
        Board b;
        b.setFromHash(0, 0);
        for (int i = kFirstCell; i <= kLastCell; ++i) {
            // Of the draws 0 to 10, only 1 to 7 are shapes. The other four place nothing, and
            // neither does a shape that does not fit.
            const auto shape = static_cast<std::uint8_t>(next(11));
            if (shape >= 1 && shape <= 7 && b.canPutPieace(i, shape)) b.putPiece(i, shape);
        }
        expectSameMoves(b);
    }
}

TEST(HeadKey, RoundTripsAndChangesTwoDigitsPerMove) {
    std::vector<Board> boards{Board()};
    for (int q = 0; q < numQuestions(); ++q) boards.push_back(level(q));
    for (const Board& b : boards) {
        const std::uint64_t key = headKey(b);
        Board rebuilt;
        rebuilt.setFromHash(0, 0);
        setFromHeadKey(rebuilt, key);
        ASSERT_EQ(rebuilt, b) << b.text();
        EXPECT_EQ(hashOfHeadKey(key), b.hash());
        MoveList moves;
        b.genMoves(moves);
        for (const Move& mv : moves) {
            Board after = b;
            after.doMove(mv);
            // The first XOR takes the shape out of the old head's digit, the second puts it into
            // the new head's digit, which was 0. Tails are not in the key, so a bar sliding over
            // its own cells changes no more than that.
            const std::uint64_t shape = b.cells[mv.first];
            EXPECT_EQ(headKey(after),
                      key ^ (shape << headKeyBit(mv.first)) ^ (shape << headKeyBit(mv.second)))
                << mv.first << "->" << mv.second;
        }
    }
}

TEST(SearchMemo, FindsByHashOnlyThePositionsOfTheSearch) {
    Solver solver;
    const Board start = level(0);
    const SearchResult r = solver.iddfs(start);
    // 0 is the depth of the start itself, so a miss has to be tested against kAbsent.
    EXPECT_EQ(solver.memo().find(start.hash()), 0);
    EXPECT_EQ(solver.memo().find(start), 0);
    EXPECT_EQ(solver.memo().find(r.goalHash), r.depth);
    // The default position has one digit fewer: its hash names no position of this level.
    EXPECT_EQ(solver.memo().find(Board().hash()), SearchMemo::kAbsent);
    EXPECT_EQ(solver.memo().find(Board()), SearchMemo::kAbsent);
    EXPECT_EQ(solver.memo().find(start.hash() + 1), SearchMemo::kAbsent);
    EXPECT_EQ(solver.memo().find(0), SearchMemo::kAbsent);
    std::size_t entries = 0;
    solver.memo().forEach([&](std::uint64_t hash, int depth) {
        ++entries;
        EXPECT_EQ(solver.memo().find(hash), depth);
    });
    EXPECT_EQ(entries, solver.memo().size());
    SearchMemo emptied = solver.memo();
    emptied.clear();
    EXPECT_EQ(emptied.size(), 0u);
    EXPECT_EQ(emptied.find(start.hash()), SearchMemo::kAbsent);
}

} // namespace
