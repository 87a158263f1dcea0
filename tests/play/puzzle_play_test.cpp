#include "core/puzzle_generator.h"
#include "levels/level_pack.h"
#include "levels/puzzle_in_play.h"
#include "levels/store_keys.h"
#include "play/hint.h"
#include "play/level_play.h"
#include "tests/play/play_fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A puzzle of the player's in place of a level: its start, its minimum, hints from its
// group, and none of the levels' progress touched.
class PuzzlePlayTest : public PlayTest {
protected:
    LevelPlay& startPuzzle(int coins, bool withGroup = true) {
        auto generator = std::make_shared<PuzzleGenerator>();
        generator->start(7, Difficulty::Medium);
        EXPECT_EQ(generator->run(), GeneratorState::Done);
        puzzle = generator->result();
        std::shared_ptr<const PuzzleGroup> group;
        if (withGroup) group = std::shared_ptr<const PuzzleGroup>(generator, &generator->group());
        choosePuzzle(ctx, puzzle.board, puzzle.minSteps, "Medium", group);
        ctx.coins = coins;
        play_ = std::make_unique<LevelPlay>(ctx, view);
        play_->initBoard();
        view.clear();
        return *play_;
    }

    GeneratedPuzzle puzzle;

private:
    std::unique_ptr<LevelPlay> play_;
};

TEST_F(PuzzlePlayTest, HintsFromTheGroupSolveItInItsMinimumAndNoLevelProgressChanges) {
    LevelPlay& play = startPuzzle(200);
    EXPECT_TRUE(ctx.isChallenge);
    EXPECT_EQ(play.board(), puzzle.board);
    EXPECT_EQ(ctx.minSteps, puzzle.minSteps);
    EXPECT_EQ(play.recordedStars(), -1);
    int presses = 0;
    while (!play.solvedDlgOpen() && presses < 200) {
        ASSERT_EQ(menuHintCallback(play), HintOutcome::Moved);
        ++presses;
    }
    EXPECT_EQ(presses, puzzle.minSteps);
    EXPECT_EQ(play.bestSteps(), puzzle.minSteps);
    // Hints were used: two stars at the minimum, as a level in Challenge.
    EXPECT_EQ(play.recordedStars(), 2);
    EXPECT_TRUE(ctx.isPassed);
    for (const char* k : {key::kRecChallenge, key::kStepRecChallenge, key::kRecRelax})
        EXPECT_EQ(store().getText(k, "absent"), "absent") << k;
    EXPECT_FALSE(view.saw("stars 0"));

    // Next has no saved puzzle to go to: the screen leaves for the list, which is told the
    // solve. Again starts the puzzle over, keeping its best count.
    clock.advanceMicros(2'000'000);
    play.update();
    play.doNext();
    EXPECT_TRUE(view.saw("leave"));
    EXPECT_TRUE(ctx.puzzle.backToList);
    EXPECT_EQ(ctx.puzzle.solvedIn, puzzle.minSteps);
    play.doAgain();
    EXPECT_EQ(play.board(), puzzle.board);
    EXPECT_EQ(play.numSteps(), 0);
    EXPECT_EQ(play.bestSteps(), puzzle.minSteps);
}

TEST_F(PuzzlePlayTest, WithoutItsGroupTheHintSearchesAsForALevel) {
    LevelPlay& play = startPuzzle(5, false);
    ASSERT_EQ(menuHintCallback(play), HintOutcome::Moved);
    EXPECT_EQ(play.numSteps(), 1);
    EXPECT_EQ(ctx.coins, 4);
}

TEST_F(PuzzlePlayTest, LeavingThePuzzleBringsTheLevelsBack) {
    startPuzzle(0);
    leavePuzzle(ctx);
    ctx.qix = 0;
    LevelPlay level(ctx, view);
    level.initBoard();
    Board first;
    loadQuestion(first, 0);
    EXPECT_EQ(level.board(), first);
}

} // namespace
