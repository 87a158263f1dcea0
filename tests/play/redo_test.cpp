// Redo: the undone moves played again as counted moves, until the board changes another way.
#include "levels/level_pack.h"
#include "play/hint.h"
#include "play/level_play.h"
#include "tests/play/level_play_probe.h"
#include "tests/play/play_fixture.h"
#include "tests/play/recording_view.h"

#include <gtest/gtest.h>

namespace {

// Level 1: small squares at 22 and 23 above the empty cells 27 and 28.
class RedoTest : public PlayTest {};

// Undoing both moves takes back 23 -> 28 first, so redo must work from the other end and play 22
// -> 27 first. Once both are back, a further redo returns false and leaves the count at 2.
TEST_F(RedoTest, RedoReplaysTheUndoneMovesInTurnAsCountedMoves) {
    LevelPlay& play = start(PlayMode::Relax);
    play.recordSlide(22, 27);
    play.recordSlide(23, 28);
    // Built from the level data with doMove(), so the expected board does not depend on the undo
    // and redo being tested.
    const Board afterOne = [&] {
        Board b;
        loadQuestion(b, 0);
        b.doMove(Move{22, 27});
        return b;
    }();
    const Board afterBoth = play.board();
    const MoveList movesBoth = play.moves();
    ASSERT_TRUE(play.menuUndoCallback());
    ASSERT_TRUE(play.menuUndoCallback());
    EXPECT_EQ(play.numSteps(), 0);

    // Drops the calls made by the slides and undos, leaving only those of the redo to compare.
    view.clear();
    ASSERT_TRUE(play.menuRedoCallback());
    EXPECT_EQ(play.board(), afterOne);
    EXPECT_EQ(play.numSteps(), 1);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"sound", "slid 22 27"}));
    ASSERT_TRUE(play.menuRedoCallback());
    EXPECT_EQ(play.board(), afterBoth);
    EXPECT_EQ(play.moves(), movesBoth);
    EXPECT_EQ(play.numSteps(), 2);
    EXPECT_FALSE(play.menuRedoCallback());
    EXPECT_EQ(play.numSteps(), 2);
    // Undo and redo go back and forth over the same moves.
    ASSERT_TRUE(play.menuUndoCallback());
    ASSERT_TRUE(play.menuRedoCallback());
    EXPECT_EQ(play.board(), afterBoth);
    EXPECT_EQ(play.numSteps(), 2);
}

TEST_F(RedoTest, ABentMoveComesBackAsOneMoveThatTheNextDragContinues) {
    LevelPlay& play = start(PlayMode::Relax);
    play.recordSlide(23, 28);
    play.recordSlide(28, 27); // on along the bottom: one move, 23 -> 27
    ASSERT_EQ(play.moves(), (MoveList{{23, 27}}));
    play.menuUndoCallback();
    ASSERT_TRUE(play.menuRedoCallback());
    EXPECT_EQ(play.moves(), (MoveList{{23, 27}}));
    EXPECT_EQ(play.numSteps(), 1);
    // Redo must also restore which piece moved last. Without that, this slide would count as a
    // second move instead of extending 23 -> 27.
    EXPECT_EQ(play.recordSlide(27, 28), SlideKind::SamePiece);
    EXPECT_EQ(play.numSteps(), 1);
}

// Each case undoes 22 -> 27, changes the board in one way and expects redo to refuse. Even sliding
// 22 -> 27 by hand ends the chain, although it repeats the undone move.
TEST_F(RedoTest, ANewMoveOrALevelLoadEndsTheChain) {
    struct Case {
        const char* name;
        void (*change)(LevelPlay&);
    };
    const Case cases[] = {
        {"a slide of another piece", [](LevelPlay& p) { p.recordSlide(23, 28); }},
        {"a slide of the same piece", [](LevelPlay& p) { p.recordSlide(22, 27); }},
        {"a step out and straight back",
         [](LevelPlay& p) {
             // The board ends up as it was, so the chain must end because a move was made, not
             // because the position differs.
             p.recordSlide(23, 28);
             p.recordSlide(28, 23);
         }},
        {"restart", [](LevelPlay& p) { p.menuRestartCallback(); }},
        {"a level load", [](LevelPlay& p) { p.initBoard(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPlay& play = start(PlayMode::Relax);
        play.recordSlide(22, 27);
        play.menuUndoCallback();
        c.change(play);
        // Taken after the change, so that the checks below catch a refused redo that still alters
        // something.
        const Board before = play.board();
        const int steps = play.numSteps();
        EXPECT_FALSE(play.menuRedoCallback());
        EXPECT_EQ(play.board(), before);
        EXPECT_EQ(play.numSteps(), steps);
    }
}

TEST_F(RedoTest, AHintUndoneAndRedoneStaysAHintAndEndsTheMovesUndoneBeforeIt) {
    LevelPlay& play = start(PlayMode::Challenge, 0, 5);
    play.recordSlide(22, 27);
    play.menuUndoCallback(); // the chain holds 22 -> 27
    ASSERT_EQ(menuHintCallback(play), HintOutcome::Moved);
    // The test does not fix which move the hint picks, so it is read back from the move list.
    const Move hint = play.moves().back();
    const Board afterHint = play.board();
    // The hint has already ended the chain with 22 -> 27, so this undo leaves the hint as the only
    // move to redo.
    ASSERT_TRUE(play.menuUndoCallback());
    ASSERT_TRUE(play.menuRedoCallback());
    EXPECT_EQ(play.board(), afterHint);
    EXPECT_EQ(play.moves(), (MoveList{hint}));
    EXPECT_EQ(play.numSteps(), 1);
    EXPECT_TRUE(play.hintUsed());
    EXPECT_EQ(ctx.coins, 4); // paid once
    // The move undone before the hint no longer fits the board: it is never replayed.
    EXPECT_FALSE(play.menuRedoCallback());
    EXPECT_EQ(play.board(), afterHint);
}

TEST_F(RedoTest, RefusedWhileAMessageBoxOrTheResultDialogIsOpen) {
    LevelPlay& play = start(PlayMode::Relax);
    play.recordSlide(22, 27);
    play.menuUndoCallback();
    // Each flag is set alone, showing that either one is enough to block redo.
    for (bool* flag : {&LevelPlayProbe::mbShown(play), &LevelPlayProbe::solvedDlgOpen(play)}) {
        *flag = true;
        EXPECT_FALSE(play.menuRedoCallback());
        EXPECT_EQ(play.numSteps(), 0);
        *flag = false;
    }
    // The refusals must not use up the chain: the same move can still be redone once both flags
    // are clear.
    EXPECT_TRUE(play.menuRedoCallback());
}

} // namespace
