/*
 * Tests the puzzle generator and the daily puzzle built on it. A generator is started with a seed
 * and a difficulty or range, run to an end state, and then asked for its board, minimum and group.
 * The boards are judged by independent means: the plain search rebuilds the whole group, and the
 * solver proves the minimum again. The date tests cover the steps from text to CalendarDate to
 * weekday to difficulty, and the pinned puzzles tie the whole chain together.
 */
#include "core/daily_puzzle.h"
#include "core/head_key.h"
#include "core/position_check.h"
#include "core/puzzle_generator.h"
#include "core/solver.h"
#include "tests/core/plain_group.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The puzzle checked against the plain search of its group: its minimum is its distance
// there and the solver's, nothing in the group is farther, and of the farthest it has the
// smallest head key.
void expectHardestStartWithMinimum(const GeneratedPuzzle& p) {
    // A failed ASSERT leaves this helper but not the calling test, which carries on. The check
    // comes first because the plain search builds its group from the moves of this very board.
    ASSERT_TRUE(checkPosition(p.board).ok()) << p.board.text();
    const PlainGroup plain = plainGroup(p.board);
    EXPECT_EQ(plain.distance.at(p.board.hash()), p.minSteps);
    EXPECT_EQ(plain.hardest, p.minSteps) << "the hardest start of its group";
    // The puzzle's own hash is among these entries and gives equality, which is why the comparison
    // is at-least and not greater. A tie at the largest distance is thus settled by the key and
    // not by the order in which positions were found.
    for (const auto& [hash, d] : plain.distance) {
        if (d == p.minSteps) {
            ASSERT_GE(headKey(plain.board(hash)), headKey(p.board)) << "the smallest head key";
        }
    }
    EXPECT_EQ(Solver().iddfs(p.board).depth, p.minSteps) << "proven by the solver";
}

TEST(PuzzleGenerator, EachDifficultyGivesAHardestStartInItsRange) {
    PuzzleGenerator gen;
    for (int d = 0; d < kDifficultyCount; ++d) {
        for (std::uint64_t seed : {1u, 2u}) {
            SCOPED_TRACE("difficulty " + std::to_string(d) + " seed " + std::to_string(seed));
            gen.start(seed, static_cast<Difficulty>(d));
            ASSERT_EQ(gen.run(), GeneratorState::Done);
            const GeneratedPuzzle& p = gen.result();
            const MoveRange r = rangeOf(static_cast<Difficulty>(d));
            EXPECT_GE(p.minSteps, r.least);
            EXPECT_LE(p.minSteps, r.most);
            expectHardestStartWithMinimum(p);
            EXPECT_EQ(gen.group().distance(p.board), p.minSteps) << "its group is kept for hints";
        }
    }
}

TEST(PuzzleGenerator, TheSameSeedGivesTheSamePuzzleInSlicesOrInOneGo) {
    PuzzleGenerator whole, sliced;
    whole.start(77, Difficulty::Hard);
    ASSERT_EQ(whole.run(), GeneratorState::Done);
    sliced.start(77, Difficulty::Hard);
    // Counts the calls that returned Working; the one that ends the search is not counted. More
    // than 10 of them shows that the work really was cut up, so the comparison below is not
    // between two single runs.
    int steps = 0;
    while (sliced.step(500) == GeneratorState::Working) ++steps;
    ASSERT_EQ(sliced.state(), GeneratorState::Done);
    EXPECT_GT(steps, 10);
    EXPECT_EQ(sliced.result().board, whole.result().board);
    EXPECT_EQ(sliced.result().attempts, whole.result().attempts);
    // This generator is started again while the sliced one keeps its result, so the boards
    // compared come from seeds 78 and 77.
    whole.start(78, Difficulty::Hard);
    whole.run();
    EXPECT_NE(whole.result().board, sliced.result().board) << "another seed, another puzzle";
}

TEST(PuzzleGenerator, AMinimumNoPositionReachesGivesUp) {
    // The 30 is the number of attempts allowed, as the last line confirms. The range 10 to 5
    // contains no number, so start itself ends in GaveUp without a run; a least of 2000 is
    // accepted as a range and given up on after all 30 attempts.
    PuzzleGenerator gen(30);
    gen.start(1, 10, 5);
    EXPECT_EQ(gen.state(), GeneratorState::GaveUp) << "an empty range";
    gen.start(1, 2000);
    EXPECT_EQ(gen.run(), GeneratorState::GaveUp);
    EXPECT_EQ(gen.attempts(), 30);
}

TEST(DailyPuzzle, DatesAreReadStrictly) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 2000 is a leap year because 400 divides it, 1900 is not, and a month, day or year of 0 is
    // refused. The form is strict as well: a trailing blank, a one-digit month or a sign in place
    // of a digit fails.
    const Case cases[] = {
        {"2026-12-25", true},  {"2024-02-29", true},  {"2000-02-29", true},   {"0001-01-01", true},
        {"9999-12-31", true},  {"2026-02-29", false}, {"1900-02-29", false},  {"2026-04-31", false},
        {"2026-13-01", false}, {"2026-00-10", false}, {"2026-01-00", false},  {"0000-01-01", false},
        {"2026-1-01", false},  {"2026/01/01", false}, {"2026-01-01 ", false}, {"20260101", false},
        {"", false},           {"abcd-ef-gh", false}, {"+026-01-01", false},  {"2026-01-+1", false},
    };
    for (const Case& c : cases) {
        CalendarDate d;
        EXPECT_EQ(parseDate(c.text, d), c.ok) << c.text;
    }
    CalendarDate d;
    ASSERT_TRUE(parseDate("2026-12-25", d));
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 25);
}

TEST(DailyPuzzle, WeekdaysAndTheirDifficulties) {
    struct Case {
        const char* date;
        int weekday;
    };
    // Weekdays count from Monday as 0 to Sunday as 6: 1970-01-01 was a Thursday, hence 3. Dates
    // before 1970 matter because the remainder of a negative day count is negative in C++ and
    // would fall outside 0 to 6.
    const Case cases[] = {{"1970-01-01", 3}, {"2000-03-01", 2}, {"2026-12-21", 0},
                          {"2026-12-25", 4}, {"2026-12-27", 6}, {"0001-01-01", 0},
                          {"1969-12-31", 2}, {"9999-12-31", 4}};
    for (const Case& c : cases) {
        CalendarDate d;
        ASSERT_TRUE(parseDate(c.date, d));
        EXPECT_EQ(weekdayOf(d), c.weekday) << c.date;
    }
    CalendarDate monday, sunday;
    parseDate("2026-12-21", monday);
    parseDate("2026-12-27", sunday);
    EXPECT_EQ(dailyDifficulty(monday), Difficulty::Easy);
    EXPECT_EQ(dailyDifficulty(sunday), Difficulty::Expert);
}

// Pinned: the web build's test compares the same dates with the same lines.
TEST(DailyPuzzle, FixedDatesGiveTheirPinnedPuzzles) {
    struct Case {
        const char* date;
        const char* cells;
        int minSteps;
    };
    // A Monday, a Wednesday, a Friday and a Sunday of one week, with minimums rising from 14 to
    // 93. The cells are compared as text, so they must be spelled as hexOf writes them: two
    // lower-case digits, one blank between.
    const Case cases[] = {
        {"2026-12-21", "05 00 06 16 15 15 04 16 01 11 04 07 11 11 04 17 00 04 04 17", 14},
        {"2026-12-23", "01 11 04 00 11 11 04 04 06 16 04 04 00 16 04 04 04 04 04 04", 37},
        {"2026-12-25", "04 01 11 00 04 11 11 00 04 04 06 16 04 05 04 16 04 15 15 04", 53},
        {"2026-12-27", "03 01 11 00 13 11 11 04 03 02 12 03 13 00 03 13 04 04 13 04", 93},
    };
    PuzzleGenerator gen;
    for (const Case& c : cases) {
        CalendarDate d;
        ASSERT_TRUE(parseDate(c.date, d));
        startDailyPuzzle(gen, d);
        ASSERT_EQ(gen.run(), GeneratorState::Done) << c.date;
        EXPECT_EQ(hexOf(gen.result().board), c.cells) << c.date;
        EXPECT_EQ(gen.result().minSteps, c.minSteps) << c.date;
    }
}

TEST(DailyPuzzle, FourWeeksOfPuzzlesAreValidAndOfTheirDaysDifficulty) {
    PuzzleGenerator gen;
    Solver solver;
    // February 2027 begins on a Monday and has 28 days, so the loop meets each weekday four times.
    for (int day = 1; day <= 28; ++day) {
        const CalendarDate date{2027, 2, day};
        startDailyPuzzle(gen, date);
        ASSERT_EQ(gen.run(), GeneratorState::Done) << day;
        const GeneratedPuzzle& p = gen.result();
        EXPECT_TRUE(checkPosition(p.board).ok());
        const MoveRange r = rangeOf(dailyDifficulty(date));
        EXPECT_GE(p.minSteps, r.least) << day;
        EXPECT_LE(p.minSteps, r.most) << day;
        EXPECT_EQ(solver.iddfs(p.board).depth, p.minSteps) << day;
        EXPECT_EQ(gen.group().hardestDistance(), p.minSteps) << day;
    }
}

} // namespace
