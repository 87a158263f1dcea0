/*
 * Checks the rules of a level in play: how single steps become counted moves, what a solve
 * records, and what the buttons do while a dialog, a message box or an interstitial is in the way.
 * A test fills the store first, since start() reads the records from it, then either plays steps
 * or sets the state through LevelPlayProbe. The outcome is read from the board, the store, the
 * shared ctx and the calls the view recorded, which are often cleared just before the action under
 * test.
 */
#include "core/solver.h"
#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "play/level_play.h"
#include "tests/play/level_play_probe.h"
#include "tests/play/play_fixture.h"
#include "tests/play/recording_view.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Level 1: small squares at 22 and 23 above the empty cells 27 and 28.
constexpr int kFirstLevel = 0;
// The fewest moves that solve level 1. The star limits below follow from it, and it bounds the
// loop that plays the shortest path.
constexpr int kFirstLevelMin = 9;

class LevelPlayTest : public PlayTest {
protected:
    // A freshly loaded board to compare with after an undo, a restart or a change of level.
    Board startBoard(int qix) {
        Board b;
        loadQuestion(b, qix);
        return b;
    }
};

TEST_F(LevelPlayTest, UnitStepsBecomeCountedMoves) {
    using K = SlideKind;
    // kinds holds the answer expected from recordSlide() for the step at the same index; moves is
    // the list left after the last step.
    struct Case {
        const char* name;
        std::vector<Move> steps;
        std::vector<K> kinds;
        MoveList moves;
    };
    // Only the latest move can grow or be taken back. In the second case 27 to 22 returns the
    // first square to its start, but the other square moved in between, so it counts as a third
    // move. In the third case nothing came between, and the move disappears.
    const Case cases[] = {
        {"a run goes on after a release",
         {{22, 27}, {27, 28}},
         {K::DifferentPiece, K::SamePiece},
         {{22, 28}}},
        {"another piece ends the run",
         {{22, 27}, {23, 28}, {27, 22}},
         {K::DifferentPiece, K::DifferentPiece, K::DifferentPiece},
         {{22, 27}, {23, 28}, {27, 22}}},
        {"a step straight back removes the move",
         {{22, 27}, {27, 22}},
         {K::DifferentPiece, K::ReturnedToPrev},
         {}},
        {"back onto the start and out again past half a cell",
         {{23, 28}, {22, 27}, {27, 22}, {22, 27}},
         {K::DifferentPiece, K::DifferentPiece, K::ReturnedToPrev, K::DifferentPiece},
         {{23, 28}, {22, 27}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPlay& play = start(PlayMode::Relax);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto [from, to] = c.steps[i];
            // canMove() takes the difference between the cells, not the target: 22 to 27 is 5, one
            // row down.
            ASSERT_TRUE(play.board().canMove(from, to - from)) << from << "->" << to;
            EXPECT_EQ(play.recordSlide(from, to), c.kinds[i]) << "step " << i;
            EXPECT_TRUE(play.board().check());
        }
        EXPECT_EQ(play.moves(), c.moves);
        EXPECT_EQ(play.numSteps(), static_cast<int>(c.moves.size()));
    }
}

TEST_F(LevelPlayTest, UndoTakesBackAWholeBentRun) {
    LevelPlay& play = start(PlayMode::Relax);
    EXPECT_FALSE(play.menuUndoCallback());
    play.recordSlide(22, 27);
    play.recordSlide(27, 28);
    view.clear();

    EXPECT_TRUE(play.menuUndoCallback());
    EXPECT_EQ(play.board(), startBoard(kFirstLevel));
    EXPECT_TRUE(play.moves().empty());
    EXPECT_EQ(play.numSteps(), 0);
    // The run 22, 27, 28 is one move, so the view is told of a single slide from its end to its
    // start, without the stop at 27.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"sound", "slid 28 22"}));

    setSoundEffectOn(false);
    play.recordSlide(23, 28);
    view.clear();
    EXPECT_TRUE(play.menuUndoCallback());
    EXPECT_FALSE(view.saw("sound"));
}

class SolveRecordTest : public LevelPlayTest {};

TEST_F(SolveRecordTest, StarsAndRecordForLevelOne) {
    struct Case {
        PlayMode mode;
        int steps;
        bool hint;
        int stars;
        bool passed, perfect;
        const char* rec; // the first two characters stored, or "" for nothing stored
    };
    // With a minimum of 9, Challenge gives three stars up to 9 moves, two at 13, one from 14 to 18
    // and none at 19, where the level is not passed. A hint costs one star there but leaves the
    // solve perfect. Relax gives three stars for a pass at 18, hint or not.
    const Case cases[] = {
        {PlayMode::Challenge, 9, false, 3, true, true, "3="},
        {PlayMode::Challenge, 9, true, 2, true, true, "2="},
        {PlayMode::Challenge, 13, false, 2, true, false, "2="},
        {PlayMode::Challenge, 14, false, 1, true, false, "1="},
        {PlayMode::Challenge, 18, false, 1, true, false, "1="},
        {PlayMode::Challenge, 19, false, 0, false, false, ""},
        {PlayMode::Challenge, 4, false, 3, true, true, "3="},
        {PlayMode::Relax, 18, true, 3, true, false, "3="},
        {PlayMode::Relax, 19, false, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.mode == PlayMode::Relax ? "Relax " : "Challenge ")
                                          << c.steps << (c.hint ? " with a hint" : ""));
        // Stored results are never lowered, so a record left by the case before would hide what
        // this one stores.
        openFreshStore();
        LevelPlay& play = start(c.mode);
        LevelPlayProbe::numSteps(play) = c.steps;
        LevelPlayProbe::hintUsed(play) = c.hint;
        play.createSolvedDlg();

        ASSERT_FALSE(view.stars.empty());
        EXPECT_EQ(view.stars.front(), c.stars);
        EXPECT_EQ(ctx.isPassed, c.passed);
        EXPECT_EQ(ctx.isPerfect, c.perfect);
        EXPECT_EQ(store().getText(ctx.recKey, "").substr(0, 2), c.rec);
        // Every solve keeps its count, raised to the minimum.
        const int recorded = std::max(c.steps, kFirstLevelMin);
        EXPECT_EQ(play.numSteps(), recorded);
        EXPECT_EQ(store().getText(ctx.stepRecKey, ""), std::to_string(recorded) + ",");
    }
}

TEST_F(SolveRecordTest, ExistingResultsAreNeverMadeWorse) {
    store().setText(key::kRecChallenge, "3=");
    store().setText(key::kStepRecChallenge, "10,");
    LevelPlay& play = start(PlayMode::Challenge);
    LevelPlayProbe::numSteps(play) = 14;
    play.createSolvedDlg();
    // The dialog shows the stars of this solve, while the store keeps the better earlier result.
    EXPECT_EQ(view.stars.front(), 1);
    EXPECT_EQ(store().getText(ctx.recKey, ""), "3=");
    EXPECT_EQ(store().getText(ctx.stepRecKey, ""), "10,");

    // Closes the dialog; while it is open, another createSolvedDlg() would do nothing.
    play.doAgain();
    LevelPlayProbe::numSteps(play) = 9;
    play.createSolvedDlg();
    EXPECT_EQ(store().getText(ctx.stepRecKey, ""), "9,");
}

TEST_F(SolveRecordTest, NoSecondDialogAndNothingRecordedWhileOneIsOpen) {
    LevelPlay& play = start(PlayMode::Challenge);
    LevelPlayProbe::numSteps(play) = 12;
    play.createSolvedDlg();
    view.clear();
    // 9 would beat the stored 12, so the unchanged record shows that the second call stopped
    // before recording.
    LevelPlayProbe::numSteps(play) = 9;
    play.createSolvedDlg();
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(store().getText(ctx.stepRecKey, ""), "12,");

    play.doAgain();
    play.setMbShown(true);
    play.createSolvedDlg();
    EXPECT_FALSE(play.solvedDlgOpen());
}

TEST_F(SolveRecordTest, PlayingTheShortestPathSolvesWithThreeStars) {
    std::vector<std::string> logged;
    platform::setLogSink(
        [](const char* line, void* out) {
            static_cast<std::vector<std::string>*>(out)->push_back(line);
        },
        &logged);
    LevelPlay& play = start(PlayMode::Challenge);
    clock.setMicros(5'000'000);
    Solver solver;
    // The solver is asked again after each move and only the first move of its path is played, so
    // the level has to be solved within nine rounds.
    for (int n = 0; n < kFirstLevelMin && !play.isSolved(); ++n) {
        const SearchResult r = solver.iddfs(play.board());
        ASSERT_GT(r.depth, 0);
        ASSERT_TRUE(
            playAsDrag(play, solver.shortestPath(play.board().nPiece(), r.goalHash, r.depth)));
        play.checkSolved();
    }
    platform::setLogSink(nullptr, nullptr);

    ASSERT_TRUE(play.isSolved());
    EXPECT_TRUE(play.solvedDlgOpen());
    EXPECT_EQ(view.stars.front(), 3);
    EXPECT_TRUE(view.saw("exit"));
    EXPECT_TRUE(play.inteAdPending());
    EXPECT_EQ(play.solvedTime(), 5'000'000);
    EXPECT_EQ(logged, std::vector<std::string>{"Solved.\n"});
    EXPECT_EQ(store().getText(ctx.recKey, "").substr(0, 2), "3=");
}

TEST_F(SolveRecordTest, TheLastLevelOpensNothingAndNextStaysPut) {
    const int last = numQuestions() - 1;
    // Every level is open and unsolved. Solving the last one may change its own character but must
    // not add one for a level after it.
    store().setText(key::kRecRelax, std::string(static_cast<std::size_t>(numQuestions()), '='));
    LevelPlay& play = start(PlayMode::Relax, last);
    LevelPlayProbe::numSteps(play) = 1;
    play.createSolvedDlg();
    EXPECT_EQ(ctx.rec.size(), static_cast<std::size_t>(numQuestions()));
    EXPECT_EQ(ctx.rec.back(), '3');
    // Stages a due interstitial. The first doNext() only uses it up; the second one tries to go on
    // and finds no level.
    LevelPlayProbe::inteAdPending(play) = true;
    play.doNext();
    EXPECT_TRUE(view.saw("inteAd"));
    view.clear();
    play.doNext();
    EXPECT_EQ(ctx.qix, last);
    EXPECT_FALSE(view.saw("loaded"));
}

TEST_F(LevelPlayTest, TheFirstActionAfterASolveOnlyConsumesTheInterstitial) {
    LevelPlay& play = start(PlayMode::Relax);
    // Makes the board count as solved by writing the girl's head at 22, the exit, instead of
    // playing there. Clearing the view last leaves only the calls of the action that follows.
    auto solve = [&] {
        LevelPlayProbe::numSteps(play) = 10;
        LevelPlayProbe::board(play).cells[22] = 1;
        play.checkSolved();
        view.clear();
    };
    solve();
    play.menuRestartCallback();
    EXPECT_EQ(view.calls, std::vector<std::string>{"inteAd"});
    EXPECT_TRUE(play.solvedDlgOpen());
    play.menuRestartCallback();
    EXPECT_FALSE(play.solvedDlgOpen());
    EXPECT_EQ(play.board(), startBoard(kFirstLevel));

    solve();
    // One microsecond short of a full second after the solve, update() still shows nothing; the
    // next microsecond makes it due without any button. It is then used up, so doNext() goes on at
    // once.
    clock.advanceMicros(999'999);
    play.update();
    EXPECT_TRUE(view.calls.empty());
    clock.advanceMicros(1);
    play.update();
    EXPECT_EQ(view.calls, std::vector<std::string>{"inteAd"});
    play.doNext();
    EXPECT_EQ(ctx.qix, kFirstLevel + 1);

    solve();
    // The false result means that this press only used up the interstitial; the next one leaves
    // the screen.
    EXPECT_FALSE(play.doBack());
    EXPECT_TRUE(play.doBack());
    EXPECT_TRUE(view.saw("leave"));
}

TEST_F(LevelPlayTest, AnOpenMessageBoxBlocksTheScreenButtons) {
    LevelPlay& play = start(PlayMode::Relax);
    play.recordSlide(22, 27);
    play.setMbShown(true);
    EXPECT_FALSE(play.menuUndoCallback());
    play.menuRestartCallback();
    EXPECT_FALSE(play.doBack());
    EXPECT_EQ(play.numSteps(), 1);
    EXPECT_FALSE(view.saw("loaded") || view.saw("leave"));
    // Unlike the three buttons above, doAgain() is not held back by the open box.
    play.doAgain();
    EXPECT_EQ(play.numSteps(), 0);
}

TEST_F(LevelPlayTest, RecordedStarsOfTheLevelInPlay) {
    struct Case {
        PlayMode mode;
        const char* rec;
        int qix, stars;
    };
    // A passed level in Relax reads as three stars whatever digit is stored. An open level without
    // a result, a locked one and one past the end of the record all give -1, while a stored 0
    // stays 0.
    const Case cases[] = {
        {PlayMode::Challenge, "1=", 0, 1},  {PlayMode::Relax, "1=", 0, 3},
        {PlayMode::Challenge, "1=", 1, -1}, {PlayMode::Challenge, "0-", 0, 0},
        {PlayMode::Relax, "-=", 0, -1},     {PlayMode::Challenge, "2", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rec << " at " << c.qix);
        store().setText(modeInfo(c.mode).recKey, c.rec);
        EXPECT_EQ(start(c.mode, c.qix).recordedStars(), c.stars);
    }
}

TEST_F(LevelPlayTest, NextLevelOnlyWhenItIsOpen) {
    // The dash after the 3 marks the second level as locked, so doNext() stays where it is.
    store().setText(key::kRecRelax, "3-");
    LevelPlay& play = start(PlayMode::Relax);
    play.doNext();
    EXPECT_EQ(ctx.qix, kFirstLevel);
    // Beyond the end of a short record the level counts as locked.
    store().setText(key::kRecRelax, "3");
    LevelPlay& shortRec = start(PlayMode::Relax);
    shortRec.doNext();
    EXPECT_EQ(ctx.qix, kFirstLevel);
}

TEST_F(LevelPlayTest, LevelIndexOutsideThePackIsPulledIn) {
    struct Case {
        int qix, loaded;
    };
    const int last = numQuestions() - 1;
    // INT_MIN and INT_MAX are pulled to the first and last level like the near misses; 7 shows
    // that an index inside the pack is left alone.
    const Case cases[] = {{-3, 0}, {INT_MIN, 0}, {last + 1, last}, {INT_MAX, last}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qix);
        LevelPlay& play = start(PlayMode::Challenge, c.qix);
        EXPECT_EQ(ctx.qix, c.loaded);
        EXPECT_EQ(ctx.minSteps, g_basicPack[c.loaded].minSteps);
        EXPECT_EQ(play.board(), startBoard(c.loaded));
        EXPECT_GT(play.stepsRec().size(), static_cast<std::size_t>(c.loaded));
        // Changed behind the screen's back after loading: still no access outside.
        ctx.qix = c.qix;
        LevelPlayProbe::numSteps(play) = 1;
        play.createSolvedDlg();
        EXPECT_EQ(ctx.rec.size(), static_cast<std::size_t>(numQuestions()));
    }
}

TEST_F(LevelPlayTest, ShortRecordAndHugeBestCountStayInBounds) {
    const auto n = static_cast<std::size_t>(numQuestions());
    store().setText(key::kRecRelax, "=");
    // A best count too large for an integer must not stand as a record: the 12 moves below replace
    // it.
    store().setText(key::kStepRecRelax, "99999999999999999999999999,");
    LevelPlay& play = start(PlayMode::Relax);
    // Read padded, as the level grid reads it; nothing written back yet.
    EXPECT_EQ(ctx.rec, "=" + std::string(n - 1, '-'));
    EXPECT_EQ(store().getText(ctx.recKey, ""), "=");
    LevelPlayProbe::numSteps(play) = 12;
    play.createSolvedDlg();
    // The pass pads the record, so the level after its end opens as after any other pass.
    const std::string passed = "3=" + std::string(n - 2, '-');
    EXPECT_EQ(ctx.rec, passed);
    EXPECT_EQ(store().getText(ctx.recKey, ""), passed);
    EXPECT_EQ(store().getText(ctx.stepRecKey, ""), "12,");
    play.doNext();
    EXPECT_EQ(ctx.qix, 1);
}

} // namespace
