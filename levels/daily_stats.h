#pragma once

#include "levels/daily_history.h"

#include <array>
#include <vector>

// What the statistics screen shows, worked out from the history alone each time: no counter
// is kept that could drift from the rows. Only rows dated up to `today` count; a row after it
// (a clock moved back) is shown on the calendar but left out of every figure.

// The first day the game offers: no puzzle before it can be opened.
inline constexpr CalendarDate kFirstDailyDate{2026, 1, 1};

// The bars of "moves over the minimum" for solved days.
enum class MovesBar { Perfect, UpToFive, UpToTwenty, MoreThanTwenty, WithHints, Count };

struct DailyStats {
    int daysPlayed = 0;
    int daysSolved = 0;
    int percentSolved = 0; // rounded to the nearest whole percent
    // The run of consecutive dates solved on their own day that ends today or yesterday.
    int currentStreak = 0;
    // The longest such run ever.
    int bestStreak = 0;
    std::array<int, static_cast<int>(MovesBar::Count)> bars{};
    // The bar of the latest solve, or -1 when none of the counted rows holds it.
    int latestBar = -1;
};

// The bar a solved row falls in.
MovesBar movesBarOf(const DayRow& row);

// rows in date order, one per date (as parseDailyHistory gives them); latestSolve is the date
// of the latest solve, or a date of no row.
DailyStats dailyStats(const std::vector<DayRow>& rows, const CalendarDate& today,
                      const CalendarDate& latestSolve);

// The device's local calendar date, from the clock: "today" for every daily rule.
CalendarDate todayDate();

// Whether a date's puzzle may be opened today: from kFirstDailyDate up to today.
bool dayOffered(const CalendarDate& date, const CalendarDate& today);
