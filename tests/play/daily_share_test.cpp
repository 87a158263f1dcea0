/*
 * Checks the one-line text that shares a daily result. Whole lines are compared, so wording, order
 * and punctuation all count, across singular and plural, solves with and without hints, late
 * solves and both languages.
 */
#include "play/daily_share.h"

#include <gtest/gtest.h>

namespace {

// Date and code are the same for every case; the date 2027, 1, 4 has to come out padded as
// 2027-01-04.
DayRow row(DayState state, int moves, int minSteps, int hints, int stars) {
    DayRow r;
    r.date = {2027, 1, 4};
    r.state = state;
    r.moves = moves;
    r.minSteps = minSteps;
    r.hints = hints;
    r.stars = stars;
    r.code = "2222SAJSEDBSBU";
    return r;
}

TEST(DailyShareLine, SaysTheSolveInPlainWordsInEitherLanguageEndingWithTheCode) {
    struct Case {
        DayRow row;
        int streak;
        bool japanese;
        const char* line;
    } cases[] = {
        {row(DayState::Solved, 37, 37, 0, 3), 12, false,
         "Quilvane 2027-01-04: 37 moves (best 37), no hints, 3 stars, streak 12, code "
         "2222SAJSEDBSBU"},
        {row(DayState::Solved, 1, 1, 1, 1), 1, false,
         "Quilvane 2027-01-04: 1 move (best 1), 1 hint, 1 star, streak 1, code 2222SAJSEDBSBU"},
        {row(DayState::SolvedLate, 50, 37, 2, 0), 0, false,
         "Quilvane 2027-01-04: 50 moves (best 37), 2 hints, 0 stars, solved later, streak 0, "
         "code 2222SAJSEDBSBU"},
        {row(DayState::Solved, 37, 37, 0, 3), 12, true,
         "Quilvane 2027-01-04：37手（最少37手）、ヒントなし、星3つ、連続12日、コード "
         "2222SAJSEDBSBU"},
        {row(DayState::SolvedLate, 40, 37, 3, 1), 0, true,
         "Quilvane 2027-01-04：40手（最少37手）、ヒント3回、星1つ、後日クリア、連続0日、コード "
         "2222SAJSEDBSBU"},
    };
    // The streak is passed beside the row, and a streak of 0 is still written out.
    for (const Case& c : cases) EXPECT_EQ(dailyShareLine(c.row, c.streak, c.japanese), c.line);
}

} // namespace
