// The solver as a teacher: the best solution's replay, the review of a solve beside the best,
// and the exit counter's setting.
#include "core/solver.h"
#include "levels/exit_counter.h"
#include "levels/global.h"
#include "levels/level_pack.h"
#include "levels/puzzle_in_play.h"
#include "play/best_replay.h"
#include "play/level_play.h"
#include "play/solve_review.h"
#include "tests/game_screen/unit_steps.h"
#include "tests/play/play_fixture.h"
#include "tests/support/temp_store.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// ix counts from zero, so level(9) is the level the comments call level 10.
Board level(int ix) {
    Board b;
    loadQuestion(b, ix);
    return b;
}

// Moves to the exit from b, by a breadth-first search of its own: a set of seen hashes and a
// queue, one depth at a time. -1 when the girl cannot get out.
int bfsDistance(const Board& from) {
    // The loop below tests only the boards reached by a move, so a start already at the exit must
    // be answered here.
    if (from.isSolved()) return 0;
    std::unordered_set<std::uint64_t> seen{from.hash()};
    std::vector<Board> layer{from};
    MoveList moves;
    // Boards in layer are depth - 1 moves from the start and their children are depth moves away.
    // A layer is finished before the next begins, so the first solved child found is at the
    // shortest distance.
    for (int depth = 1; !layer.empty(); ++depth) {
        std::vector<Board> next;
        for (const Board& b : layer) {
            b.genMoves(moves);
            for (const Move& mv : moves) {
                Board n = b;
                n.doMove(mv);
                if (n.isSolved()) return depth;
                // insert reports false for a hash already seen. Without this check moves and their
                // reversals would refill the layers forever, and a board with no way out would
                // never reach the -1.
                if (seen.insert(n.hash()).second) next.push_back(n);
            }
        }
        layer.swap(next);
    }
    return -1;
}

// Every move of b that takes it one further from the exit or keeps it where it is: a move off
// every shortest path.
Move wastedMove(const Board& b) {
    const int d = bfsDistance(b);
    MoveList moves;
    b.genMoves(moves);
    for (const Move& mv : moves) {
        Board n = b;
        n.doMove(mv);
        // A move can be taken back, so one move changes the distance by at most one. With d = 9 a
        // neighbour at 8 is on a shortest path, and one at 9 or 10 is returned as wasted.
        if (bfsDistance(n) != d - 1) return mv;
    }
    // No piece moves from a cell to itself, so this pair stands for a board where every move leads
    // nearer the exit.
    return {0, 0};
}

Move reversed(Move mv) {
    return {mv.second, mv.first};
}

// --- the best solution ---

TEST(BestReplayTest, EveryLevelsBestSolutionReachesTheExitInItsMinimumAndStepsBackToTheStart) {
    Solver solver;
    for (int ix = 0; ix < numQuestions(); ++ix) {
        SCOPED_TRACE("level " + std::to_string(ix + 1));
        const Board start = level(ix);
        BestReplay replay;
        ASSERT_TRUE(replay.load(solver, start));
        ASSERT_EQ(replay.length(), g_basicPack[ix].minSteps);
        // Counted apart from replay.length(), so the length announced and the number of moves
        // really handed out are both held to the pack's minimum.
        int played = 0;
        while (replay.forward()) {
            ++played;
            // Each move is a move of the rules from the position it is played on.
            ASSERT_EQ(replay.board().isSolved(), replay.atEnd());
        }
        EXPECT_EQ(played, g_basicPack[ix].minSteps);
        EXPECT_TRUE(replay.board().isSolved());
        EXPECT_FALSE(replay.forward()) << "forward past the exit does something";
        // The work is in the condition: back returns an empty result at the start, which ends the
        // loop with the board expected to equal start again.
        while (replay.back()) {
        }
        EXPECT_EQ(replay.board(), start);
        EXPECT_EQ(replay.step(), 0);
        EXPECT_FALSE(replay.back()) << "back past the start does something";
    }
}

TEST(BestReplayTest, EachMoveIsOneTheRulesAllowAndBackUndoesIt) {
    Solver solver;
    BestReplay replay;
    ASSERT_TRUE(replay.load(solver, level(79)));
    MoveList legal;
    for (int i = 0; i < replay.length(); ++i) {
        const Board before = replay.board();
        // The legal moves are taken before forward changes the replay's board, because the move
        // has to be allowed in the position it leaves.
        before.genMoves(legal);
        const auto mv = replay.forward();
        ASSERT_TRUE(mv);
        EXPECT_NE(std::find(legal.begin(), legal.end(), *mv), legal.end()) << "move " << i + 1;
        // Checked after each move, not just at the end: with a length of 9, step 1 must leave 8
        // moves and step 2 must leave 7. This holds only if the whole path is a shortest one.
        EXPECT_EQ(bfsDistance(replay.board()), replay.length() - replay.step());
    }
    const Board end = replay.board();
    // back returns the move as the piece slides back, from its later cell to its earlier one.
    // Reversing it gives the forward move again, which must lead to the same end board.
    const auto undo = replay.back();
    ASSERT_TRUE(undo);
    Board again = replay.board();
    again.doMove(reversed(*undo));
    EXPECT_EQ(again, end);
}

TEST(BestReplayTest, AKnownGroupGivesAShortestSolutionByLookUps) {
    Solver solver;
    for (int ix : {0, 9, 79}) {
        const Board start = level(ix);
        PuzzleGroup group;
        group.start(start);
        // The group has to be complete before load can look distances up in it, hence the
        // assertion rather than an expectation.
        ASSERT_EQ(group.run(), GroupState::Done);
        BestReplay replay;
        ASSERT_TRUE(replay.load(group, start));
        EXPECT_EQ(replay.length(), g_basicPack[ix].minSteps);
        while (replay.forward()) {
        }
        EXPECT_TRUE(replay.board().isSolved());
        // A start the group does not hold has none.
        EXPECT_TRUE(bestSolution(group, level(ix == 0 ? 1 : 0)).empty());
    }
}

TEST(BestReplayTest, SolvedOrStuckPositionsHaveNothingToReplay) {
    Solver solver;
    BestReplay replay;
    Board solved = level(0);
    // The range expression is evaluated once, before the first doMove, so changing the board in
    // the body does not change the moves being walked.
    for (const Move& mv : bestSolution(solver, solved)) solved.doMove(mv);
    ASSERT_TRUE(solved.isSolved());
    EXPECT_FALSE(replay.load(solver, solved));
    EXPECT_FALSE(replay.forward());
    EXPECT_FALSE(replay.back());
    // With nothing loaded, play must leave the replay paused.
    replay.play();
    EXPECT_FALSE(replay.playing());
}

TEST(BestReplayTest, PlayingShowsOneMoveAPeriodAtEitherSpeedAndStopsAtTheExit) {
    Solver solver;
    BestReplay replay;
    ASSERT_TRUE(replay.load(solver, level(0)));
    EXPECT_FALSE(replay.advance(10)) << "paused, time moves nothing";
    replay.play();
    EXPECT_FALSE(replay.advance(BestReplay::kSlowSeconds * 0.9));
    // Time adds up across calls: 0.9 and 0.2 of a period make 1.1, so the first call shows nothing
    // and the second shows the first move.
    EXPECT_TRUE(replay.advance(BestReplay::kSlowSeconds * 0.2));
    EXPECT_EQ(replay.step(), 1);
    // A long frame still shows one move at a time.
    EXPECT_TRUE(replay.advance(100));
    EXPECT_EQ(replay.step(), 2);
    replay.setFast(true);
    EXPECT_TRUE(replay.advance(BestReplay::kFastSeconds));
    EXPECT_EQ(replay.step(), 3);
    replay.togglePlay();
    EXPECT_FALSE(replay.playing());
    replay.togglePlay();
    // The loop ends at the first call that shows no move. Every one-second call at the fast speed
    // must therefore show one until the exit, or the atEnd check below fails.
    while (replay.advance(1)) {
    }
    EXPECT_TRUE(replay.atEnd());
    EXPECT_FALSE(replay.playing());
    replay.play();
    EXPECT_FALSE(replay.playing()) << "playing at the exit";
    // Stepping back pauses.
    replay.back();
    // The back just above left the replay one move short of the exit, so play can start again here
    // and the next back has something to pause.
    replay.play();
    replay.back();
    EXPECT_FALSE(replay.playing());
}

// --- the review of a solve ---

struct ReviewCase {
    // Also used as the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    int levelIx;
    // The line played, made from the level's best solution.
    MoveList (*line)(const Board& start, const MoveList& best);
    // Counted from 1, the first move that does not bring the exit nearer; 0 when there is none.
    int firstStray;
    // Moves played beyond the level's minimum.
    int over;
};

MoveList perfect(const Board&, const MoveList& best) {
    return best;
}

// A wasted move and its way back after `keep` moves of the best.
MoveList detourAfter(const Board& start, const MoveList& best, std::size_t keep) {
    // The finished line is two moves longer than best and strays at move keep + 1. For level 10,
    // keep is 17 / 2 = 8, so the stray is move 9 and the line has 19 moves.
    MoveList line(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(keep));
    Board at = start;
    for (const Move& mv : line) at.doMove(mv);
    const Move waste = wastedMove(at);
    line.push_back(waste);
    // Sliding straight back restores the position, so the remaining moves of best still fit after
    // the detour.
    line.push_back(reversed(waste));
    line.insert(line.end(), best.begin() + static_cast<std::ptrdiff_t>(keep), best.end());
    return line;
}

MoveList detourInTheMiddle(const Board& start, const MoveList& best) {
    return detourAfter(start, best, best.size() / 2);
}
MoveList wasteAtTheStart(const Board& start, const MoveList& best) {
    return detourAfter(start, best, 0);
}
// Keeps all but the last move: level 1 has 9, so the waste comes as move 9, one step from the
// exit.
MoveList wasteAtTheEnd(const Board& start, const MoveList& best) {
    return detourAfter(start, best, best.size() - 1);
}

// googletest finds this overload by the argument's namespace and prints the name on a failure;
// otherwise it would dump the struct's raw bytes.
void PrintTo(const ReviewCase& c, std::ostream* os) {
    *os << c.name;
}

class SolveReviewTableTest : public testing::TestWithParam<ReviewCase> {};

TEST_P(SolveReviewTableTest, PlottedDistancesAreTheBreadthFirstOnesAndTheStrayIsFound) {
    const ReviewCase& c = GetParam();
    Solver solver;
    const Board start = level(c.levelIx);
    const MoveList best = bestSolution(solver, start);
    const MoveList line = c.line(start, best);

    SolveReviewWork work;
    work.start(start, line);
    // A small budget: the work goes on over several steps.
    int steps = 0;
    while (work.step(500) == SolveReviewWork::State::Working) ++steps;
    ASSERT_EQ(work.state(), SolveReviewWork::State::Done);
    // steps counts only the calls that ended still working, so this shows that the budget really
    // split the search.
    EXPECT_GT(steps, 0);
    const SolveReview& review = work.review();

    // One distance for the start and one after each move, which is why the loop below runs to i ==
    // line.size() and guards its last doMove.
    ASSERT_EQ(review.distances.size(), line.size() + 1);
    Board at = start;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        EXPECT_EQ(review.distances[i], bfsDistance(at)) << "after move " << i;
        EXPECT_EQ(review.boardAfter(static_cast<int>(i)), at);
        if (i < line.size()) at.doMove(line[i]);
    }
    EXPECT_EQ(review.distances.back(), 0);
    EXPECT_EQ(review.minimum(), g_basicPack[c.levelIx].minSteps);
    EXPECT_EQ(review.firstStray, c.firstStray);
    EXPECT_EQ(review.overMinimum(), c.over);
    for (int i = 1; i <= review.movesPlayed(); ++i)
        EXPECT_EQ(review.kept(i), review.distances[static_cast<std::size_t>(i)] ==
                                      review.distances[static_cast<std::size_t>(i) - 1] - 1)
            << "move " << i;
    if (c.firstStray > 0) {
        // What it names instead is a move one nearer the exit.
        Board before = review.boardAfter(c.firstStray - 1);
        const int d = bfsDistance(before);
        before.doMove(review.bestInstead);
        EXPECT_EQ(bfsDistance(before), d - 1);
    }
}

// Level 1's minimum is 9, level 10's 17.
INSTANTIATE_TEST_SUITE_P(
    Plays, SolveReviewTableTest,
    testing::Values(ReviewCase{"Perfect", 0, perfect, 0, 0},
                    ReviewCase{"PerfectLonger", 9, perfect, 0, 0},
                    ReviewCase{"DetourThatComesBack", 9, detourInTheMiddle, 9, 2},
                    ReviewCase{"WastedMoveAtTheStart", 0, wasteAtTheStart, 1, 2},
                    ReviewCase{"WastedMoveAtTheEnd", 0, wasteAtTheEnd, 9, 2}),
    [](const testing::TestParamInfo<ReviewCase>& param) { return std::string(param.param.name); });

class ReviewOfPlayTest : public PlayTest {
protected:
    // Plays mv as a finger would, one cell at a time.
    void playMove(LevelPlay& play, Move mv) {
        const auto steps = unitSteps(play.board(), mv);
        // A failed assertion returns from this helper only, not from the test that called it. It
        // also keeps the empty result from being dereferenced below.
        ASSERT_TRUE(steps);
        int at = mv.first;
        for (DragDir d : *steps) {
            // at follows the piece, so a move of two cells is recorded as two slides, the second
            // starting where the first ended.
            play.recordSlide(at, at + dirToDiff(d));
            at += dirToDiff(d);
        }
        play.checkSolved();
    }
};

TEST_F(ReviewOfPlayTest, UndoAndRedoLeaveOnlyTheLineThatReachedTheExit) {
    LevelPlay& play = start(PlayMode::Relax);
    Solver solver;
    // A copy taken before any move, since the review needs the start position and play's own board
    // changes.
    const Board startBoard = play.board();
    const MoveList best = bestSolution(solver, startBoard);
    playMove(play, best[0]);
    const Move waste = wastedMove(play.board());
    playMove(play, waste);
    // Undone and redone, then undone for good: the wasted move is no part of the line.
    ASSERT_TRUE(play.menuUndoCallback());
    ASSERT_TRUE(play.menuRedoCallback());
    ASSERT_TRUE(play.menuUndoCallback());
    playMove(play, best[1]);
    ASSERT_TRUE(play.menuUndoCallback());
    ASSERT_TRUE(play.menuRedoCallback());
    for (std::size_t i = 2; i < best.size(); ++i) playMove(play, best[i]);
    ASSERT_TRUE(play.isSolved());

    SolveReviewWork work;
    work.start(startBoard, play.moves());
    ASSERT_EQ(work.run(), SolveReviewWork::State::Done);
    const SolveReview& review = work.review();
    // The slides were recorded cell by cell, yet the line must come out as whole moves equal to
    // the solver's, with no trace of the undone waste.
    EXPECT_EQ(review.line, best);
    EXPECT_EQ(review.firstStray, 0);
    EXPECT_EQ(review.overMinimum(), 0);
    for (std::size_t i = 0; i < review.distances.size(); ++i)
        EXPECT_EQ(review.distances[i], static_cast<int>(best.size() - i));
}

TEST(SolveReviewTest, AKnownGroupAnswersAtOnceAndAForeignLineFails) {
    const Board start = level(0);
    auto group = std::make_shared<PuzzleGroup>();
    group->start(start);
    ASSERT_EQ(group->run(), GroupState::Done);
    Solver solver;
    SolveReviewWork work;
    work.start(start, bestSolution(solver, start), group);
    // No step or run comes before this check: with a group that holds the start, start itself
    // finishes the review.
    EXPECT_EQ(work.state(), SolveReviewWork::State::Done);
    EXPECT_EQ(work.review().minimum(), 9);
    // The group of another start knows nothing of this one: it is searched instead.
    work.start(level(1), bestSolution(solver, level(1)), group);
    EXPECT_EQ(work.run(), SolveReviewWork::State::Done);
    EXPECT_EQ(work.review().minimum(), g_basicPack[1].minSteps);
    Board broken = level(0);
    broken.cells[27] = kSquare; // three squares' worth of cells, one empty
    // The comma operator runs start first and then reads the state, so the failure must show
    // without a step.
    EXPECT_EQ((work.start(broken, {}), work.state()), SolveReviewWork::State::Failed);
}

TEST(SolveReviewTest, TheStrayIsNamedInWordsInBothLanguages) {
    // Level 1: squares at 22 and 23 above the empty cells 27 and 28, the girl at 12, tall
    // bars at 16 and 19.
    SolveReview review;
    // The review is filled in by hand, so the wording is tested without a search. Going from 9 to
    // 10 makes move 1 the stray.
    review.start = level(0);
    review.line = {{23, 28}};
    review.distances = {9, 10};
    review.firstStray = 1;
    review.bestInstead = {22, 27};
    EXPECT_EQ(describeStray(review, false),
              "Move 1: the square went down; the best was the square down");
    EXPECT_EQ(describeStray(review, true), "1手目: 四角が下へ。最善は四角を下へ");
    review.firstStray = 0;
    EXPECT_EQ(describeStray(review, false), "");

    const Board b = level(0);
    struct Named {
        Move mv;
        const char* english;
        const char* japanese;
    };
    // A row down adds 5 to a cell and a column right adds 1. So 22 to 16 is -6, up and left, while
    // 22 to 99 fits no direction and gets the fallback words.
    const Named names[] = {
        {{12, 2}, "two cells up", "2マス上へ"}, {{12, 17}, "down", "下へ"},
        {{22, 16}, "up and left", "左上へ"},    {{22, 26}, "down and left", "左下へ"},
        {{22, 28}, "down and right", "右下へ"}, {{22, 24}, "two cells right", "2マス右へ"},
        {{22, 99}, "somewhere else", "移動"},
    };
    for (const Named& n : names) {
        EXPECT_EQ(directionOf(n.mv, false), n.english);
        EXPECT_EQ(directionOf(n.mv, true), n.japanese);
    }
    EXPECT_EQ(pieceName(b, {12, 17}, false), "the girl");
    EXPECT_EQ(pieceName(b, {16, 11}, true), "長い縦の棒");
    EXPECT_EQ(pieceName(b, {23, 28}, false), "the square");
}

// --- the counter's setting ---

class ExitCounterTest : public TempStoreTest {};

TEST_F(ExitCounterTest, OffByDefaultRememberedPerModeAndNeverInChallenge) {
    Global ctx;
    chooseMode(ctx, PlayMode::Relax);
    EXPECT_TRUE(exitCounterOffered(ctx));
    EXPECT_FALSE(exitCounterOn(ctx));
    setExitCounterOn(ctx, true);
    EXPECT_TRUE(exitCounterOn(ctx));

    chooseMode(ctx, PlayMode::Challenge);
    EXPECT_FALSE(exitCounterOffered(ctx));
    // Switching it on in Challenge must have no effect, even though Relax has just been switched
    // on.
    setExitCounterOn(ctx, true);
    EXPECT_FALSE(exitCounterOn(ctx));

    // A puzzle of the player's keeps its own, whichever mode was chosen before.
    choosePuzzle(ctx, level(0), 9, "p", nullptr);
    EXPECT_TRUE(exitCounterOffered(ctx));
    // Still off after Relax was switched on, so the puzzle does not read the mode's setting.
    EXPECT_FALSE(exitCounterOn(ctx));
    setExitCounterOn(ctx, true);
    EXPECT_TRUE(exitCounterOn(ctx));
    leavePuzzle(ctx);
    chooseMode(ctx, PlayMode::Relax);
    setExitCounterOn(ctx, false);
    EXPECT_FALSE(exitCounterOn(ctx));
    choosePuzzle(ctx, level(0), 9, "p", nullptr);
    // Relax was switched off in between, and the puzzle's own choice must survive both that and
    // leaving the puzzle.
    EXPECT_TRUE(exitCounterOn(ctx));
}

} // namespace
