// The board by keyboard on level 1, without a screen:
//   row 0:  4  4  4  4     (heads 6 7 8 9)
//   row 1:  4  G  G  4     (11, the girl at 12, 14)
//   row 2:  7  G  G  7     (standing bars of three at 16 and 19)
//   row 3:  7  4  4  7     (small squares at 22 and 23)
//   row 4:  7  .  .  7     (27 and 28 empty)
#include "core/solver.h"
#include "play/board_keys.h"
#include "tests/play/level_play_probe.h"
#include "tests/play/play_fixture.h"
#include "tests/play/recording_view.h"

#include <gtest/gtest.h>

namespace {

using R = BoardKeys::Result;

class BoardKeysTest : public PlayTest {
protected:
    BoardKeys& begin() {
        inPlay_ = &start(PlayMode::Relax);
        keys_ = std::make_unique<BoardKeys>(*inPlay_);
        return *keys_;
    }
    LevelPlay& play() { return *inPlay_; }

    LevelPlay* inPlay_ = nullptr;
    std::unique_ptr<BoardKeys> keys_;
};

DragDir dirOf(int diff) {
    switch (diff) {
    case -5:
        return DragDir::Up;
    case -1:
        return DragDir::Left;
    case 1:
        return DragDir::Right;
    default:
        return DragDir::Down;
    }
}

// The unit steps of a move, found on the board as a player would slide it (three at most).
bool unitPath(Board b, int from, int to, std::vector<int>& path, int depth = 3) {
    if (from == to) return true;
    if (depth == 0) return false;
    for (int d : {-5, -1, 1, 5}) {
        if (!b.canMove(from, d)) continue;
        Board next = b;
        next.doMove(Move{from, from + d});
        path.push_back(d);
        if (unitPath(next, from + d, to, path, depth - 1)) return true;
        path.pop_back();
    }
    return false;
}

TEST_F(BoardKeysTest, TheCursorGoesFromPieceToPieceInTheDirectionPressed) {
    BoardKeys& keys = begin();
    EXPECT_EQ(keys.cursor(), 12); // the girl
    struct Step {
        DragDir dir;
        R result;
        int cursor;
    };
    for (Step s :
         {Step{DragDir::Down, R::CursorMoved, 22}, Step{DragDir::Right, R::CursorMoved, 23},
          Step{DragDir::Right, R::CursorMoved, 19}, Step{DragDir::Up, R::CursorMoved, 14},
          Step{DragDir::Up, R::CursorMoved, 9}, Step{DragDir::Up, R::Nothing, 9},
          Step{DragDir::Right, R::Nothing, 9}, Step{DragDir::Left, R::CursorMoved, 8},
          Step{DragDir::Down, R::CursorMoved, 12}}) {
        EXPECT_EQ(keys.arrow(s.dir), s.result);
        EXPECT_EQ(keys.cursor(), s.cursor);
    }
    EXPECT_EQ(play().numSteps(), 0);
    EXPECT_FALSE(keys.setCursor(27)); // an empty cell
    EXPECT_FALSE(keys.setCursor(13)); // the girl's other cell
    EXPECT_EQ(keys.cursor(), 12);
}

TEST_F(BoardKeysTest, SlidesFollowTheStepRuleOfADrag) {
    BoardKeys& keys = begin();
    ASSERT_TRUE(keys.setCursor(22));
    EXPECT_EQ(keys.select(), R::PickedUp);
    EXPECT_EQ(keys.arrow(DragDir::Down), R::Slid);
    EXPECT_EQ(keys.lastSlide(), (Move{22, 27}));
    EXPECT_EQ(keys.arrow(DragDir::Right), R::Slid);
    // Consecutive slides of one piece: one move.
    EXPECT_EQ(play().numSteps(), 1);
    EXPECT_EQ(play().moves(), (MoveList{{22, 28}}));
    // Blocked: the other square stands above, the frame to the right.
    const Board before = play().board();
    EXPECT_EQ(keys.arrow(DragDir::Up), R::Nothing);
    EXPECT_EQ(keys.arrow(DragDir::Right), R::Nothing);
    EXPECT_EQ(play().board(), before);
    view.clear();
    EXPECT_EQ(keys.select(), R::PutDown);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"sound"}));
    EXPECT_FALSE(keys.holding());

    // Another piece is a new move; a slide straight back takes that step back.
    ASSERT_TRUE(keys.setCursor(23));
    keys.select();
    EXPECT_EQ(keys.arrow(DragDir::Left), R::Slid);
    EXPECT_EQ(play().numSteps(), 2);
    EXPECT_EQ(keys.arrow(DragDir::Right), R::Slid);
    EXPECT_EQ(play().numSteps(), 1);
    EXPECT_EQ(play().moves(), (MoveList{{22, 28}}));
    EXPECT_EQ(keys.cancel(), R::PutDown); // Escape puts down too
    EXPECT_EQ(keys.cancel(), R::Nothing); // and is the back key when nothing is held
}

TEST_F(BoardKeysTest, NothingReactsWhileAMessageBoxOrTheResultDialogIsOpen) {
    for (bool& (*flag)(LevelPlay&) : {&LevelPlayProbe::mbShown, &LevelPlayProbe::solvedDlgOpen}) {
        BoardKeys& keys = begin();
        keys.setCursor(22);
        keys.select();
        flag(play()) = true;
        EXPECT_EQ(keys.arrow(DragDir::Down), R::Nothing);
        EXPECT_FALSE(keys.holding()); // the hold ends with the box
        EXPECT_EQ(keys.select(), R::Nothing);
        EXPECT_EQ(keys.arrow(DragDir::Right), R::Nothing);
        EXPECT_EQ(keys.cursor(), 22);
        EXPECT_EQ(play().numSteps(), 0);
        flag(play()) = false;
    }
}

TEST_F(BoardKeysTest, AfterAnUndoTheCursorAndTheHoldFollowTheBoard) {
    BoardKeys& keys = begin();
    keys.setCursor(22);
    keys.select();
    keys.arrow(DragDir::Down);
    keys.select();
    ASSERT_EQ(keys.cursor(), 27);
    keys.select(); // held again when the undo comes
    ASSERT_TRUE(play().menuUndoCallback());
    EXPECT_EQ(keys.cursor(), 12);
    EXPECT_FALSE(keys.holding());
    EXPECT_EQ(keys.arrow(DragDir::Down), R::CursorMoved);
    EXPECT_EQ(play().numSteps(), 0);
}

TEST_F(BoardKeysTest, ALevelSolvedByKeysAloneAlongAShortestSolution) {
    BoardKeys& keys = begin();
    int moves = 0;
    Solver solver;
    while (!play().solvedDlgOpen() && moves < 40) {
        const SearchResult r = solver.iddfs(play().board());
        ASSERT_GT(r.depth, 0);
        const Move mv = solver.shortestPath(play().board().nPiece(), r.goalHash, r.depth);
        std::vector<int> path;
        ASSERT_TRUE(unitPath(play().board(), mv.first, mv.second, path));
        ASSERT_TRUE(keys.setCursor(mv.first)) << "no piece at " << mv.first;
        ASSERT_EQ(keys.select(), R::PickedUp);
        for (int d : path) ASSERT_EQ(keys.arrow(dirOf(d)), R::Slid);
        ASSERT_EQ(keys.select(), R::PutDown);
        ++moves;
    }
    EXPECT_EQ(moves, ctx.minSteps);
    EXPECT_EQ(play().numSteps(), ctx.minSteps);
    EXPECT_TRUE(play().solvedDlgOpen());
    EXPECT_TRUE(view.saw("exit"));
    ASSERT_FALSE(view.stars.empty());
    EXPECT_EQ(view.stars.front(), 3);
}

} // namespace
