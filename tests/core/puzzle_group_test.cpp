/*
 * Checks PuzzleGroup, which searches all positions reachable from a start, against the slow
 * map-based plainGroup and the minimum stored with each level. A search is begun with start,
 * driven by run or by repeated step calls until its state leaves Searching, and then asked for
 * distances and best moves. Other tests cover slicing, copying, moving, reusing one object, the
 * size limit and refused boards.
 */
#include "core/head_key.h"
#include "core/puzzle_group.h"
#include "core/solver.h"
#include "levels/level_pack.h"
#include "tests/core/plain_group.h"

#include <gtest/gtest.h>

namespace {

// The index counts from 0, while the failure messages print index + 1. The minimum that
// loadQuestion returns is dropped here.
Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

// Six positions, none with the girl at the exit.
const char* const kNoWayOut = "04 04 00 03 01 11 05 13 11 11 15 15 02 12 06 16 00 02 12 16";

// The real search against the plain one on every position of the group: the same positions,
// the same distances, and the hardest start the farthest with the smallest head key.
void expectSameAs(const PlainGroup& plain, const PuzzleGroup& group, const Board& start) {
    // Equal sizes close the comparison: the loop below shows that each plain position is in the
    // group, so with the same count the group can hold no others.
    EXPECT_EQ(group.size(), plain.distance.size());
    std::uint64_t hardestKey = ~std::uint64_t{0};
    for (const auto& [hash, d] : plain.distance) {
        const Board b = plain.board(hash);
        // The plain search marks a position that cannot reach a solved one with -1, which is
        // translated to the group's own constant.
        ASSERT_EQ(group.distance(b), d < 0 ? PuzzleGroup::kNoWayOut : d) << b.text();
        // Several positions can share the largest distance, so the smallest key decides. With no
        // way out this matches every -1 entry, but the key is then not used.
        if (d == plain.hardest) hardestKey = std::min(hardestKey, headKey(b));
    }
    EXPECT_EQ(group.hasWayOut(), plain.hardest >= 0);
    if (plain.hardest >= 0) {
        EXPECT_EQ(group.hardestDistance(), plain.hardest);
        EXPECT_EQ(headKey(group.hardestStart()), hardestKey);
    } else {
        EXPECT_EQ(group.hardestStart(), start) << "no way out: the start stays";
    }
}

// A failed ASSERT leaves only this helper, so a caller's loop still goes on to its next level.
void expectSameAsPlain(const Board& start) {
    PuzzleGroup group;
    ASSERT_EQ(group.start(start), GroupState::Searching);
    ASSERT_EQ(group.run(), GroupState::Done);
    expectSameAs(plainGroup(start), group, start);
}

TEST(PuzzleGroup, MatchesAPlainSearchOnLevelsAndAPositionWithNoWayOut) {
    for (int q : {0, 11, 49, 79, 99}) {
        SCOPED_TRACE("level " + std::to_string(q + 1));
        expectSameAsPlain(level(q));
    }
    expectSameAsPlain(boardFromHex(kNoWayOut));
}

TEST(PuzzleGroup, CopiesMovesAndKeptStorageAnswerAsTheSearchItself) {
    const Board big = level(79), open = level(0);
    const PlainGroup plainBig = plainGroup(big), plainOpen = plainGroup(open);
    {
        // A large group first, so that the next search gets its storage back with every
        // slot and array of it written.
        PuzzleGroup first;
        // The enclosing block destroys all three groups before the next search starts, which is
        // what releases their storage for reuse.
        first.start(big);
        ASSERT_EQ(first.run(), GroupState::Done);
        // Done, it keeps only what it answers from; the search's own lists went back.
        EXPECT_LT(first.memoryBytes(), PuzzleGroup::largestGroupBytes() / 2);
        const PuzzleGroup copy(first);
        expectSameAs(plainBig, copy, big);
        PuzzleGroup moved(std::move(first));
        expectSameAs(plainBig, moved, big);
    }
    PuzzleGroup half;
    half.start(open);
    // These calls must leave the search unfinished, or the copy below would not be taken midway;
    // the next assertion guards that.
    for (int k = 0; k < 20; ++k) half.step(25);
    ASSERT_EQ(half.state(), GroupState::Searching);
    PuzzleGroup copy = half;
    // The copy is finished before the original goes on, so working lists shared between them would
    // spoil the second result.
    ASSERT_EQ(copy.run(), GroupState::Done) << "a copy taken mid-search goes on by itself";
    ASSERT_EQ(half.run(), GroupState::Done);
    expectSameAs(plainOpen, copy, open);
    expectSameAs(plainOpen, half, open);
    // Assigning an empty group over a finished one must also drop its old answers, even for the
    // start.
    copy = PuzzleGroup();
    EXPECT_EQ(copy.distance(open), PuzzleGroup::kNotInGroup);
}

TEST(PuzzleGroup, AGroupAtItsLimitWithManyMovesAPositionAgrees) {
    // Its storage is sized for the limit and four moves a position; level 1's positions
    // have five on average, so the moves outgrow what was set aside.
    const Board open = level(0);
    const PlainGroup plain = plainGroup(open);
    // The limit is exactly the number of positions the plain search found, so not one slot is to
    // spare.
    PuzzleGroup group(plain.distance.size());
    group.start(open);
    ASSERT_EQ(group.run(), GroupState::Done);
    expectSameAs(plain, group, open);
}

TEST(PuzzleGroup, StartDistanceIsTheSolversMinimumForEveryLevel) {
    PuzzleGroup group;
    for (int q = 0; q < numQuestions(); ++q) {
        Board b;
        const int minSteps = loadQuestion(b, q);
        group.start(b);
        ASSERT_EQ(group.run(), GroupState::Done);
        EXPECT_EQ(group.startDistance(), minSteps) << "level " << q + 1;
        // The start belongs to its own group, so the farthest position cannot be nearer than it.
        EXPECT_GE(group.hardestDistance(), minSteps);
    }
}

TEST(PuzzleGroup, BestMovesWalkFromTheHardestStartToTheExitInItsDistance) {
    PuzzleGroup group;
    group.start(level(99));
    ASSERT_EQ(group.run(), GroupState::Done);
    Board b = group.hardestStart();
    const int hardest = group.hardestDistance();
    MoveList moves;
    for (int k = 0; k < hardest; ++k) {
        ASSERT_FALSE(b.isSolved()) << "after " << k << " moves";
        const Move mv = group.bestMove(b);
        b.genMoves(moves);
        ASSERT_NE(std::find(moves.begin(), moves.end(), mv), moves.end()) << "a legal move";
        b.doMove(mv);
        // Each move must bring the exit exactly one move closer: from distance 5, the first move
        // (k = 0) must leave 4 and the last (k = 4) must leave 0.
        ASSERT_EQ(group.distance(b), hardest - k - 1);
    }
    EXPECT_TRUE(b.isSolved());
    EXPECT_EQ(group.bestMove(b), (Move{0, 0})) << "nothing to do once solved";
}

TEST(PuzzleGroup, OneStepAtATimeGivesTheSameAsOneRun) {
    PuzzleGroup whole, sliced;
    whole.start(level(79));
    whole.run();
    sliced.start(level(79));
    // Starting at -1 lets a first progress of 0 pass the check that progress does not fall.
    int last = -1, steps = 0;
    GroupState s = GroupState::Searching;
    while (s == GroupState::Searching) {
        // The argument cycles through 1 to 7, so the pauses fall at varying points of the search.
        s = sliced.step(1 + steps % 7);
        ++steps;
        const int permille = sliced.progress().permille;
        ASSERT_GE(permille, last);
        // A full 1000 may be reported only together with Done, so a progress display cannot show
        // completion early.
        ASSERT_TRUE(s == GroupState::Done || permille < 1000);
        last = permille;
    }
    ASSERT_EQ(s, GroupState::Done);
    EXPECT_EQ(last, 1000);
    EXPECT_GT(steps, 1000) << "the work was spread over many steps";
    EXPECT_EQ(sliced.size(), whole.size());
    EXPECT_EQ(sliced.hardestStart(), whole.hardestStart());
    EXPECT_EQ(sliced.startDistance(), whole.startDistance());
}

TEST(PuzzleGroup, RefusesWhatIsNotAPositionAndGroupsAboveItsLimit) {
    PuzzleGroup group;
    Board noGirl = level(0);
    noGirl.removePiece(12);
    EXPECT_EQ(group.start(noGirl), GroupState::NotAPosition);
    // Stepping after a refused start returns the same refusal instead of searching.
    EXPECT_EQ(group.step(100), GroupState::NotAPosition);
    EXPECT_EQ(group.distance(level(0)), PuzzleGroup::kNotInGroup);

    const PlainGroup plain = plainGroup(level(79));
    // The limit is inclusive: a group of exactly that many positions finishes, and one position
    // over it ends as TooLarge.
    PuzzleGroup exact(plain.distance.size()), small(plain.distance.size() - 1);
    exact.start(level(79));
    EXPECT_EQ(exact.run(), GroupState::Done);
    small.start(level(79));
    EXPECT_EQ(small.run(), GroupState::TooLarge);
    EXPECT_EQ(small.bestMove(level(79)), (Move{0, 0}));
    // The same search object serves the next puzzle after a refusal.
    small.start(level(0));
    EXPECT_EQ(small.run(), GroupState::Done);
    // Level 1 is 9 moves from solved; getting that here shows the refused search left nothing
    // behind in the object.
    EXPECT_EQ(small.startDistance(), 9);
}

TEST(PuzzleGroup, AnswersNotInGroupForOtherPositionsAndBeforeItIsDone) {
    PuzzleGroup group;
    group.start(level(99));
    group.step(10);
    // Even the start's own distance is withheld until the search is done.
    EXPECT_EQ(group.distance(level(99)), PuzzleGroup::kNotInGroup) << "not done yet";
    group.run();
    EXPECT_EQ(group.distance(level(0)), PuzzleGroup::kNotInGroup) << "another group";
    EXPECT_EQ(group.bestMove(level(0)), (Move{0, 0}));
}

TEST(PuzzleGroup, ASolvedStartHasDistanceZero) {
    Board b;
    b.setFromHash(0, 0);
    b.putPiece(kExitHead, kGirl);
    b.put1x1Pieces();
    // These direct writes come after the piece calls so that they have the last word on the four
    // cells.
    b.cells[27] = 0x11;
    b.cells[28] = 0x11;
    b.cells[6] = kEmpty;
    b.cells[7] = kEmpty;
    PuzzleGroup group;
    // A solved start is still searched like any other, and its distance of 0 is read only after
    // run.
    ASSERT_EQ(group.start(b), GroupState::Searching);
    group.run();
    EXPECT_EQ(group.startDistance(), 0);
    EXPECT_EQ(group.bestMove(b), (Move{0, 0}));
}

} // namespace
