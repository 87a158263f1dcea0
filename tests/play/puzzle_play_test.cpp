#include "core/puzzle_generator.h"
#include "core/share_code.h"
#include "levels/daily_history.h"
#include "levels/level_pack.h"
#include "levels/puzzle_in_play.h"
#include "levels/store_keys.h"
#include "play/hint.h"
#include "play/level_play.h"
#include "tests/play/play_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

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
        if (day)
            chooseDailyPuzzle(ctx, puzzle.board, puzzle.minSteps, "Today", group, *day, today);
        else
            choosePuzzle(ctx, puzzle.board, puzzle.minSteps, "Medium", group);
        ctx.coins = coins;
        play_ = std::make_unique<LevelPlay>(ctx, view);
        play_->initBoard();
        view.clear();
        return *play_;
    }

    GeneratedPuzzle puzzle;
    // Set for a day's puzzle, opened on `today`.
    std::optional<CalendarDate> day;
    CalendarDate today{2026, 12, 23};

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

// A day's puzzle records under its own date: opened at once, then the solve with its hints
// and its active time, also when the solve comes after midnight.
TEST_F(PuzzlePlayTest, ADaysPuzzleRecordsItsOpeningAndSolveUnderItsOwnDate) {
    day = CalendarDate{2026, 12, 23};
    LevelPlay& play = startPuzzle(200);
    DailyHistory h = loadDailyHistory();
    ASSERT_EQ(h.rows.size(), 1u);
    EXPECT_FALSE(h.rows[0].solved());
    EXPECT_EQ(h.rows[0].code, encodeShareCode(puzzle.board));
    // A minute of play over midnight, with a hidden stretch of an hour that counts one frame.
    clock.setMicros((23LL * 3600 + 59 * 60 + 30) * 1'000'000);
    for (int i = 0; i < 60 * 60; ++i) play.addPlayTime(1.0 / 60);
    play.addPlayTime(3600);
    clock.advanceMicros(60'000'000);
    ASSERT_EQ(menuHintCallback(play), HintOutcome::Moved);
    ASSERT_EQ(menuHintCallback(play), HintOutcome::Moved);
    while (!play.solvedDlgOpen()) ASSERT_EQ(menuHintCallback(play), HintOutcome::Moved);
    h = loadDailyHistory();
    ASSERT_EQ(h.rows.size(), 1u);
    const DayRow& row = h.rows[0];
    EXPECT_EQ(row.date, (CalendarDate{2026, 12, 23})) << "the puzzle's date, not the solve's";
    EXPECT_EQ(row.state, DayState::Solved);
    EXPECT_EQ(row.moves, puzzle.minSteps);
    EXPECT_EQ(row.hints, puzzle.minSteps);
    EXPECT_EQ(row.stars, 2);
    EXPECT_EQ(row.seconds, 60);
    ASSERT_TRUE(play.dailyRow().has_value());
    EXPECT_EQ(formatDayRow(*play.dailyRow()), formatDayRow(row));
}

TEST_F(PuzzlePlayTest, APastDayOpenedLaterIsSolvedLateAndOtherPuzzlesRecordNothing) {
    day = CalendarDate{2026, 12, 20};
    LevelPlay& play = startPuzzle(200);
    while (!play.solvedDlgOpen()) ASSERT_EQ(menuHintCallback(play), HintOutcome::Moved);
    ASSERT_EQ(loadDailyHistory().rows.size(), 1u);
    EXPECT_EQ(loadDailyHistory().rows[0].state, DayState::SolvedLate);

    day.reset();
    LevelPlay& other = startPuzzle(200);
    while (!other.solvedDlgOpen()) ASSERT_EQ(menuHintCallback(other), HintOutcome::Moved);
    EXPECT_EQ(loadDailyHistory().rows.size(), 1u);
    EXPECT_FALSE(other.dailyRow().has_value());
}

} // namespace
