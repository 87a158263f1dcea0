/*
 * Turns the day rows into the statistics in one pass, and settles which date counts as today. The
 * pass relies on rows in date order, one per date: it stops at the first date after today and
 * finds streaks by comparing day numbers.
 */
#include "levels/daily_stats.h"

#include "platform/base/clock.h"

#include <algorithm>

MovesBar movesBarOf(const DayRow& row) {
    if (row.hints > 0) return MovesBar::WithHints;
    const int over = row.moves - row.minSteps;
    if (over <= 0) return MovesBar::Perfect;
    if (over <= 5) return MovesBar::UpToFive;
    if (over <= 20) return MovesBar::UpToTwenty;
    return MovesBar::MoreThanTwenty;
}

DailyStats dailyStats(const std::vector<DayRow>& rows, const CalendarDate& today,
                      const CalendarDate& latestSolve) {
    DailyStats stats;
    const long long todayNumber = dayNumber(today);
    long long runEnd = 0; // the day number the run so far ends on
    int run = 0;
    for (const DayRow& row : rows) {
        const long long n = dayNumber(row.date);
        if (n > todayNumber) break;
        ++stats.daysPlayed;
        if (!row.solved()) continue;
        ++stats.daysSolved;
        const MovesBar bar = movesBarOf(row);
        ++stats.bars[static_cast<int>(bar)];
        if (row.date == latestSolve) stats.latestBar = static_cast<int>(bar);
        if (row.state != DayState::Solved) continue;
        // A late solve leaves runEnd alone and so breaks the streak: solves on days 10 and 11, a
        // late one on 12 and one on 13 leave a run of 1.
        run = run > 0 && n == runEnd + 1 ? run + 1 : 1;
        runEnd = n;
        stats.bestStreak = std::max(stats.bestStreak, run);
    }
    // A run that ended yesterday is still current, since today's puzzle may yet be solved.
    if (run > 0 && todayNumber - runEnd <= 1) stats.currentStreak = run;
    // Adding half the divisor rounds to the nearest percent: 2 of 3 days give (200 + 1) / 3 = 67.
    if (stats.daysPlayed > 0)
        stats.percentSolved = (stats.daysSolved * 100 + stats.daysPlayed / 2) / stats.daysPlayed;
    return stats;
}

bool dayOffered(const CalendarDate& date, const CalendarDate& today) {
    return !(date < kFirstDailyDate) && !(today < date);
}

CalendarDate todayDate() {
    const std::tm now = platform::clock().localTime();
    CalendarDate date{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday};
    // A clock that gives no real date still gives some day to show and record under.
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > daysInMonth(date.year, date.month))
        date = kFirstDailyDate;
    return date;
}
