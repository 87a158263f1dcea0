/*
 * Checks which moves a board lists, in what order, and what doing one changes. A move is a pair of
 * cells, the old and the new head of a piece, and covers one or two steps of -5, -1, 1 or 5. Fixed
 * boards pin the order that genMoves gives, while boards near each level's start are compared with
 * moves rebuilt from single steps of canMove and doMove. The reversed pair undoes a move.
 */
#include "core/board.h"
#include "levels/level_pack.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

TEST(Moves, DirectionOffsets) {
    EXPECT_EQ(dirToDiff(DragDir::None), 0);
    EXPECT_EQ(dirToDiff(DragDir::Up), -5);
    EXPECT_EQ(dirToDiff(DragDir::Left), -1);
    EXPECT_EQ(dirToDiff(DragDir::Right), 1);
    EXPECT_EQ(dirToDiff(DragDir::Down), 5);
    // A value outside the enum counts as no direction.
    EXPECT_EQ(dirToDiff(static_cast<DragDir>(7)), 0);
}

TEST(Moves, DefaultPositionListsItsEightMovesInOrder) {
    // The list starts with a stale move to show that genMoves replaces what it held.
    MoveList moves{{1, 2}};
    Board().genMoves(moves);
    // Squares 22 and 23 sit above the gap at 27 and 28, squares 26 and 29 beside it. Each lists
    // its nearer cell first: 22 goes down to 27, then on to 28.
    EXPECT_EQ(
        moves,
        (MoveList{{22, 27}, {22, 28}, {23, 28}, {23, 27}, {26, 27}, {26, 28}, {29, 28}, {29, 27}}));
}

TEST(Moves, LevelOneMovesOnlyTheTwoSquaresAboveTheGap) {
    MoveList moves;
    level(0).genMoves(moves);
    EXPECT_EQ(moves, (MoveList{{22, 27}, {22, 28}, {23, 28}, {23, 27}}));
}

TEST(Moves, LyingBarSlidesOneCellBeforeTwo) {
    Board b = level(3); // top row: two empty cells, then a lying bar
    MoveList moves;
    b.genMoves(moves, 8);
    // The head is the left cell: one step takes the bar from 8 and 9 to 7 and 8, two steps to 6
    // and 7.
    EXPECT_EQ(moves, (MoveList{{8, 7}, {8, 6}}));
    moves.clear();
    b.genMoves(moves, 9);
    EXPECT_TRUE(moves.empty()) << "a tail cell is not a head";
}

// One piece among small squares with two chosen empty cells, where the piece can go two ways:
// the direction groups must come in the listed order (up, left, right, down).
TEST(Moves, DirectionGroupsComeInOrder) {
    struct Case {
        const char* name;
        int pos;
        std::uint8_t shape;
        int empty1, empty2;
        MoveList want;
    };
    // The wanted moves name head cells: the bar on 17 and 18 that slides right into 19 has its
    // head go to 18.
    const Case cases[] = {
        {"lying bar", 17, 2, 16, 19, {{17, 16}, {17, 18}}},
        {"standing bar", 12, 3, 7, 22, {{12, 7}, {12, 17}}},
        {"tall bar", 12, 7, 7, 27, {{12, 7}, {12, 17}}},
        {"square up, left", 17, 4, 12, 16, {{17, 12}, {17, 16}}},
        {"square left, right", 17, 4, 16, 18, {{17, 16}, {17, 18}}},
        {"square right, down", 17, 4, 18, 22, {{17, 18}, {17, 22}}},
        {"square up, down", 17, 4, 12, 22, {{17, 12}, {17, 22}}},
    };
    for (const Case& c : cases) {
        Board b;
        b.setFromHash(0, 0);
        b.putPiece(c.pos, c.shape);
        b.put1x1Pieces();
        // put1x1Pieces leaves 27 and 28 empty. They are filled before the chosen cells are
        // cleared, because 27 can be one of those, as it is for the tall bar.
        b.cells[27] = b.cells[28] = kSquare;
        b.cells[c.empty1] = b.cells[c.empty2] = kEmpty;
        ASSERT_TRUE(b.check()) << c.name;
        MoveList moves;
        b.genMoves(moves, c.pos);
        EXPECT_EQ(moves, c.want) << c.name;
    }
}

TEST(Moves, CanMoveRefusesWhatIsNotAHeadOrAStep) {
    Board b;
    EXPECT_TRUE(b.canMove(22, DragDir::Down));
    EXPECT_TRUE(b.canMove(22, 5));
    EXPECT_FALSE(b.canMove(22, DragDir::None));
    EXPECT_FALSE(b.canMove(22, 10)) << "only one-cell steps";
    EXPECT_FALSE(b.canMove(27, DragDir::Up)) << "empty cell";
    EXPECT_FALSE(b.canMove(25, DragDir::Right)) << "border cell";
    EXPECT_FALSE(b.canMove(12, DragDir::Down)) << "tail cell";
    EXPECT_FALSE(b.canMove(7, DragDir::Down)) << "blocked";
    EXPECT_FALSE(b.canMove(-3, DragDir::Down));
    EXPECT_FALSE(b.canMove(40, DragDir::Up));
}

// Every move of a piece, found by chaining one-cell steps: the independent statement of the
// rule that the ordered move lists must agree with.
std::set<Move> movesByUnitSteps(const Board& b, int pos) {
    std::set<Move> found;
    for (int d1 : {-5, -1, 1, 5}) {
        if (!b.canMove(pos, d1)) continue;
        found.insert({pos, pos + d1});
        // A fresh copy for each first step, so that each direction starts from b.
        Board once = b;
        once.doMove({pos, pos + d1});
        for (int d2 : {-5, -1, 1, 5}) {
            // In the default position, 22 steps to 27 and then to 28, which gives {22, 28}.
            // Stepping back to the start is no move and is left out.
            if (pos + d1 + d2 != pos && once.canMove(pos + d1, d2))
                found.insert({pos, pos + d1 + d2});
        }
    }
    return found;
}

TEST(Moves, MoveListsMatchChainedStepsNearEveryLevelStart) {
    for (int q = 0; q < numQuestions(); ++q) {
        // The start and every position one or two moves away.
        std::vector<Board> positions{level(q)};
        // positions grows during the walk, so it is indexed: push_back may move its storage. The
        // size is tested between boards, so the last one expanded can carry the list past 200. A
        // board reached twice is kept twice.
        for (std::size_t k = 0; k < positions.size() && positions.size() < 200; ++k) {
            MoveList moves;
            positions[k].genMoves(moves);
            for (const Move& mv : moves) {
                Board next = positions[k];
                next.doMove(mv);
                positions.push_back(next);
            }
        }
        for (const Board& b : positions) {
            MoveList moves;
            b.genMoves(moves);
            // The comparison below is between sets, which hide repeats and order, so both are
            // checked on the list itself.
            std::set<Move> listed(moves.begin(), moves.end());
            ASSERT_EQ(listed.size(), moves.size()) << "duplicate move, level " << q + 1;
            std::set<Move> expected;
            // Cells without a head add nothing, since canMove refuses them.
            for (int pos = kFirstCell; pos <= kLastCell; ++pos)
                expected.merge(movesByUnitSteps(b, pos));
            ASSERT_EQ(listed, expected) << "level " << q + 1 << "\n" << b.text();
            for (std::size_t i = 1; i < moves.size(); ++i)
                ASSERT_LE(moves[i - 1].first, moves[i].first) << "pieces in index order";
        }
    }
}

TEST(Moves, UndoRestoresEveryLevelStartByteForByte) {
    for (int q = 0; q < numQuestions(); ++q) {
        const Board start = level(q);
        MoveList moves;
        start.genMoves(moves);
        ASSERT_FALSE(moves.empty()) << "level " << q + 1;
        for (const Move& mv : moves) {
            Board b = start;
            b.doMove(mv);
            EXPECT_TRUE(b.check()) << "level " << q + 1;
            // Without this, a doMove that did nothing would pass the undo check below.
            EXPECT_NE(b, start);
            // One call takes back a two-step move as well.
            b.doMove({mv.second, mv.first});
            EXPECT_EQ(b, start) << "level " << q + 1 << " move " << mv.first << "->" << mv.second;
        }
    }
}

TEST(Moves, DoMoveOnANonHeadChangesNothing) {
    Board b;
    // An empty cell, a tail of the girl, a border cell and an index outside the board.
    for (Move mv : {Move{27, 22}, Move{12, 17}, Move{10, 11}, Move{-1, 6}}) {
        Board moved = b;
        moved.doMove(mv);
        EXPECT_EQ(moved, b) << mv.first;
    }
}

TEST(Moves, TallBarSlidingAlongItselfComesOutWhole) {
    Board b;
    b.setFromHash(0, 0);
    b.putPiece(6, 7);
    b.put1x1Pieces();
    // The bar covers 6, 11 and 16. The gap is moved from 27 and 28 to the two cells below it,
    // which keeps the count at two.
    b.cells[21] = kEmpty;
    b.cells[26] = kEmpty;
    b.cells[27] = kSquare;
    b.cells[28] = kSquare;
    ASSERT_TRUE(b.check());
    MoveList moves;
    b.genMoves(moves, 6);
    EXPECT_EQ(moves, (MoveList{{6, 11}, {6, 16}}));
    // The old cells 6, 11 and 16 and the new cells 16, 21 and 26 share 16. The old ones must be
    // cleared before the new ones are written, or the new head would be erased.
    b.doMove({6, 16});
    EXPECT_EQ(b.text(), "0444\n0444\n7444\n7444\n7444\n");
    EXPECT_EQ(b.cells[16], 7);
    EXPECT_EQ(b.cells[21], 0x17);
    EXPECT_EQ(b.cells[26], 0x17);
}

} // namespace
