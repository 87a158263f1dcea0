/*
 * Checks the daily puzzle's history from the bottom up: day numbers, the statistics worked out
 * from rows, the text form of a row and of a whole history, and the records kept in the store. The
 * first groups are pure and build their rows with days() or from text. The DailyHistoryStore tests
 * go through a temporary store and compare the stored text itself, so a change to the row format
 * shows up there as well.
 */
#include "levels/daily_history.h"
#include "levels/daily_stats.h"
#include "levels/store_keys.h"
#include "tests/support/temp_store.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// EXPECT, not ASSERT, because an ASSERT can't stand in a function that returns a value. A mistyped
// date fails the test with its text and the test runs on.
CalendarDate date(const char* text) {
    CalendarDate d;
    EXPECT_TRUE(parseDate(text, d)) << text;
    return d;
}

// A compact history: "s" solved on its day, "l" solved late, "o" opened, "." no row, one
// letter a day from `first`; solves are perfect with no hints.
std::vector<DayRow> days(const char* first, const std::string& pattern) {
    std::vector<DayRow> rows;
    const long long start = dayNumber(date(first));
    // The index is the distance in days from `first`, so a skipped letter leaves a real gap:
    // "ss.ss" from 2027-01-01 gives rows for the 1st, 2nd, 4th and 5th.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '.') continue;
        DayRow r;
        r.date = dateOfDayNumber(start + static_cast<long long>(i));
        // The letter is cast as it stands, so the pattern letters have to be the values of
        // DayState, the same letters the stored rows use.
        r.state = static_cast<DayState>(pattern[i]);
        r.minSteps = 20;
        r.moves = r.solved() ? 20 : 0;
        rows.push_back(r);
    }
    return rows;
}

TEST(CalendarDays, NumbersRunWithoutGapsOverLeapDaysAndYearEnds) {
    // Pairs of neighbouring days where counting tends to slip: 2000 has a 29 February while 2100
    // has none, and the late March and October dates are days of a clock change, when a local day
    // lasts 23 or 25 hours.
    struct Case {
        const char* day;
        const char* next;
    } cases[] = {{"2028-02-28", "2028-02-29"}, {"2028-02-29", "2028-03-01"},
                 {"2027-02-28", "2027-03-01"}, {"2026-12-31", "2027-01-01"},
                 {"2100-02-28", "2100-03-01"}, {"2000-02-28", "2000-02-29"},
                 {"2027-03-28", "2027-03-29"}, {"2027-10-31", "2027-11-01"}};
    for (const Case& c : cases) {
        EXPECT_EQ(dayNumber(date(c.next)), dayNumber(date(c.day)) + 1) << c.day;
        EXPECT_EQ(dateOfDayNumber(dayNumber(date(c.day)) + 1), date(c.next)) << c.day;
        EXPECT_EQ(formatDate(date(c.day)), c.day);
    }
    // The pairs above would hold with any starting point; this one fixes day 0.
    EXPECT_EQ(dayNumber(date("1970-01-01")), 0);
}

TEST(DailyStreaks, AreWorkedOutFromTheRowsAlone) {
    // The rules behind the numbers: a run is current when it ends today or yesterday, only solves
    // on their own day carry it, and rows after today count for nothing. In "sslss" the late third
    // day splits the run, so current and best are both 2 though all 5 days are solved. In "sssoss"
    // the opened day leaves a best of 3, a current run of 2, and 5 solved of 6 played.
    struct Case {
        const char* what;
        const char* first;
        std::string pattern;
        const char* today;
        int current, best, played, solved;
    } cases[] = {
        {"three days ending today", "2027-01-02", "sss", "2027-01-04", 3, 3, 3, 3},
        {"ending yesterday still runs", "2027-01-01", "sss", "2027-01-04", 3, 3, 3, 3},
        {"two days ago is over", "2027-01-01", "sss", "2027-01-05", 0, 3, 3, 3},
        {"a gap cuts the run", "2027-01-01", "ss.ss", "2027-01-05", 2, 2, 4, 4},
        {"an opened day cuts it", "2027-01-01", "sssoss", "2027-01-06", 2, 3, 6, 5},
        {"a late solve counts as solved, not for a streak", "2027-01-01", "sslss", "2027-01-05", 2,
         2, 5, 5},
        {"today opened, yesterday solved", "2027-01-01", "sso", "2027-01-03", 2, 2, 3, 2},
        {"over a leap day", "2028-02-27", "ssss", "2028-03-01", 4, 4, 4, 4},
        {"February of a common year", "2027-02-27", "sss", "2027-03-01", 3, 3, 3, 3},
        {"over the year's end", "2026-12-30", "ssss", "2027-01-02", 4, 4, 4, 4},
        {"over the spring clock change", "2027-03-27", "sss", "2027-03-29", 3, 3, 3, 3},
        {"over the autumn clock change", "2027-10-30", "sss", "2027-11-01", 3, 3, 3, 3},
        {"clock moved back: later rows shown, not counted", "2027-01-01", "sssss", "2027-01-03", 3,
         3, 3, 3},
        {"clock moved back before every row", "2027-01-01", "sss", "2026-06-01", 0, 0, 0, 0},
        {"clock moved forward: the run is over, the rows stay", "2027-01-01", "sss", "2027-06-01",
         0, 3, 3, 3},
        {"no rows", "2027-01-01", "", "2027-01-01", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<DayRow> rows = days(c.first, c.pattern);
        // The date of the latest solve is left at its default, as it only matters for the marked
        // bar.
        const DailyStats s = dailyStats(rows, date(c.today), {});
        EXPECT_EQ(s.currentStreak, c.current) << c.what;
        EXPECT_EQ(s.bestStreak, c.best) << c.what;
        EXPECT_EQ(s.daysPlayed, c.played) << c.what;
        EXPECT_EQ(s.daysSolved, c.solved) << c.what;
    }
}

TEST(DailyStats, BarsSortSolvesByMovesOverTheMinimumAndMarkTheLatest) {
    std::vector<DayRow> rows = days("2027-01-01", "ssssslo");
    // The five solves are 0, 1, 5, 6 and 21 moves over the minimum of 20, chosen at the edges
    // between bars: 1 and 5 share the second bar, and 6 falls into the next.
    const int over[] = {0, 1, 5, 6, 21};
    for (int i = 0; i < 5; ++i) rows[static_cast<std::size_t>(i)].moves = 20 + over[i];
    // The late solve is also 5 over, but with two hints. The second bar still holds only two
    // solves, so a hinted one is counted apart from its moves.
    rows[5].hints = 2;
    rows[5].moves = 25;
    const DailyStats s = dailyStats(rows, date("2027-01-07"), date("2027-01-04"));
    const std::array<int, 5> expected{1, 2, 1, 1, 1};
    EXPECT_EQ(s.bars, expected);
    EXPECT_EQ(s.latestBar, static_cast<int>(MovesBar::UpToTwenty));
    EXPECT_EQ(s.percentSolved, 86) << "6 of 7, rounded";
    // No row has this date, so no bar is marked.
    EXPECT_EQ(dailyStats(rows, date("2027-01-07"), date("2026-01-04")).latestBar, -1);
}

TEST(DailyRows, ReadEachOnItsOwnAndLeaveOutWhatIsNotARow) {
    DayRow row;
    // The fields are date, state, moves, minimum, hints, stars and seconds, then an optional code.
    EXPECT_TRUE(parseDayRow("2027-01-04 s 37 37 0 3 125", row));
    EXPECT_EQ(row.date, date("2027-01-04"));
    EXPECT_EQ(row.state, DayState::Solved);
    EXPECT_EQ(row.seconds, 125);
    EXPECT_EQ(formatDayRow(row), "2027-01-04 s 37 37 0 3 125");
    ASSERT_TRUE(parseDayRow("2027-01-04 s 37 37 0 3 125 2222sajsedbsbu", row));
    EXPECT_EQ(row.code, "2222SAJSEDBSBU") << "a code is kept in its own spelling";
    // The last two letters are swapped. `row` still holds the code of the parse before, so the
    // empty code also shows that the field is reset.
    ASSERT_TRUE(parseDayRow("2027-01-04 s 37 37 0 3 125 2222SAJSEDBSUB", row));
    EXPECT_EQ(row.code, "") << "a code with a wrong check reads as none, the row stays";
    // Each line breaks one rule: a date that doesn't exist, an unknown state, a sign before a
    // number, four stars, a number too big, a field too few or too many, a double space, an opened
    // day with moves, or a solve with no moves or fewer than the minimum.
    const char* bad[] = {
        "",
        "junk",
        "2027-02-30 s 37 37 0 3 125",
        "2027-01-04 x 37 37 0 3 125",
        "2027-01-04 s -37 37 0 3 125",
        "2027-01-04 s 37 37 0 4 125",
        "2027-01-04 s 99999999999999999999 37 0 3 125",
        "2027-01-04 s 37 37 0 3",
        "2027-01-04 s 37 37 0 3 125 2222SAJSEDBSBU 9",
        "2027-01-04  s 37 37 0 3 125",
        "2027-01-04 o 37 37 0 3 125",
        "2027-01-04 s 0 37 0 3 125",
        "2027-01-04 s 30 37 0 3 125",
        "2027-01-04 s +37 37 0 3 125",
    };
    for (const char* line : bad) EXPECT_FALSE(parseDayRow(line, row)) << line;

    // The input is out of order, has one date twice, one line ending in \r\n and a last line with
    // no line end. "garbage" and 30 February are the two bad rows; the other four lines make three
    // days, sorted by date.
    const DailyHistory h = parseDailyHistory("2027-01-05 o 0 40 0 0 3\n"
                                             "garbage\n"
                                             "2027-01-04 s 40 37 1 1 100\r\n"
                                             "2027-02-30 s 37 37 0 3 1\n"
                                             "2027-01-04 l 38 37 0 2 50\n"
                                             "2027-01-03 o 0 30 0 0 9");
    EXPECT_EQ(h.badRows, 2);
    ASSERT_EQ(h.rows.size(), 3u);
    EXPECT_EQ(h.rows[0].date, date("2027-01-03"));
    EXPECT_EQ(h.rows[1].date, date("2027-01-04"));
    EXPECT_EQ(h.rows[1].state, DayState::Solved) << "a solve on its day outranks a late one";
    EXPECT_EQ(h.rows[1].moves, 38) << "the two rows of one date join into the better solve";
    EXPECT_EQ(h.rows[1].hints, 0);
    EXPECT_EQ(h.rows[1].stars, 2);
    EXPECT_EQ(h.rows[2].date, date("2027-01-05"));
}

TEST(DailyRows, TenMegabytesOfTextNeverLoseTheRowsAmongThem) {
    // The good row stands between two lines of five million characters, the second without a line
    // end. Each counts as one bad row, and neither may swallow its neighbour or stop the reading.
    std::string text(5'000'000, 'x');
    text += "\n2027-01-04 s 37 37 0 3 125\n";
    text += std::string(5'000'000, '9');
    const DailyHistory h = parseDailyHistory(text);
    ASSERT_EQ(h.rows.size(), 1u);
    EXPECT_EQ(h.badRows, 2);
}

class DailyHistoryStore : public TempStoreTest {};

TEST_F(DailyHistoryStore, OpeningsAndSolvesAreRecordedUnderThePuzzlesOwnDate) {
    EXPECT_TRUE(recordDayOpened(date("2027-01-04"), 37, "2222SAJSEDBSBU"));
    // The second opening comes with no code, yet the row read back at the end still has the first
    // one's: a repeated opening overwrites nothing.
    EXPECT_FALSE(recordDayOpened(date("2027-01-04"), 37, "")) << "one row per date";
    recordDayTime(date("2027-01-04"), 30);

    // In order: date, solved on its day, moves, minimum, hints, stars, seconds, code. The 60
    // seconds here join the 30 recorded before the solve to make 90.
    DaySolve solve{date("2027-01-04"), true, 45, 37, 1, 1, 60, ""};
    DayRow stored = recordDaySolve(solve);
    EXPECT_EQ(stored.seconds, 90) << "the time of both openings up to the first solve";
    EXPECT_EQ(stored.moves, 45);

    solve.moves = 37;
    solve.hints = 0;
    solve.stars = 3;
    solve.onItsDay = false;
    solve.seconds = 500;
    stored = recordDaySolve(solve);
    EXPECT_EQ(stored.moves, 37) << "a better solve is kept with its hints and stars";
    EXPECT_EQ(stored.hints, 0);
    EXPECT_EQ(stored.stars, 3);
    EXPECT_EQ(stored.state, DayState::Solved) << "a later replay makes no day late";
    EXPECT_EQ(stored.seconds, 90) << "the time to the first solve is settled";
    // Time spent after the first solve must not be added, and the row read back below still says
    // 90.
    recordDayTime(date("2027-01-04"), 1000);

    // Opening the store again makes the checks below read what was saved, not what was held in
    // memory.
    reopenStore();
    const DailyHistory h = loadDailyHistory();
    ASSERT_EQ(h.rows.size(), 1u);
    EXPECT_EQ(formatDayRow(h.rows[0]), "2027-01-04 s 37 37 0 3 90 2222SAJSEDBSBU");
    CalendarDate latest;
    ASSERT_TRUE(loadLatestSolve(latest));
    EXPECT_EQ(latest, date("2027-01-04"));
}

TEST_F(DailyHistoryStore, HostileTextIsWrittenBackCleanOnlyWithTheNextRecord) {
    // Four lines, two days: month 13 is dropped, the days stand out of order, and 2 January comes
    // both solved and opened.
    const std::string hostile = "2027-01-02 s 20 20 0 3 5\n2027-13-01 s 1 1 0 3 0\n"
                                "2027-01-01 s 20 20 0 3 5\n2027-01-02 o 0 20 0 0 1\n";
    store().setText(key::kDailyHistory, hostile);
    EXPECT_EQ(loadDailyHistory().rows.size(), 2u);
    EXPECT_EQ(store().getText(key::kDailyHistory, ""), hostile) << "reading writes nothing";
    recordDayOpened(date("2027-01-03"), 20, "");
    // The new record rewrites the whole text: sorted, one row a date, the bad line gone. The
    // solved row of 2 January keeps its 5 seconds, untouched by the opened one.
    EXPECT_EQ(store().getText(key::kDailyHistory, ""),
              "2027-01-01 s 20 20 0 3 5\n2027-01-02 s 20 20 0 3 5\n2027-01-03 o 0 20 0 0 0\n");
}

// The history is parsed once and kept; whatever writes the stored text, the next read sees it.
TEST_F(DailyHistoryStore, TheKeptHistoryFollowsEveryWriteOfTheStoredText) {
    store().setText(key::kDailyHistory, "2027-01-01 s 20 20 0 3 5\n");
    const std::shared_ptr<const DailyHistory> first = storedDailyHistory();
    ASSERT_EQ(first->rows.size(), 1u);
    // Compares the pointers, not the rows, so an equal history parsed anew would fail here.
    EXPECT_EQ(storedDailyHistory(), first) << "the same text is not parsed again";

    // This day was never opened in the store; the solve alone has to add its row.
    recordDaySolve({date("2027-01-02"), true, 30, 30, 0, 3, 10, ""});
    const std::shared_ptr<const DailyHistory> solved = storedDailyHistory();
    ASSERT_EQ(solved->rows.size(), 2u);
    EXPECT_EQ(first->rows.size(), 1u) << "a history handed out never changes under its holder";

    // An import or another program writing the key, and a store of its own.
    store().setText(key::kDailyHistory, "2027-01-03 o 0 20 0 0 0\n");
    ASSERT_EQ(storedDailyHistory()->rows.size(), 1u);
    EXPECT_EQ(storedDailyHistory()->rows[0].date, date("2027-01-03"));
    // Emptying the text must also replace the kept history, or the row of 3 January would live on.
    store().setText(key::kDailyHistory, "");
    EXPECT_TRUE(storedDailyHistory()->rows.empty());
}

TEST(DailyDays, AreOfferedFromTheFirstDayUpToToday) {
    // Both ends belong to the range: the first day and today itself are offered, tomorrow and the
    // days before the first are not.
    EXPECT_TRUE(dayOffered(kFirstDailyDate, date("2027-01-04")));
    EXPECT_TRUE(dayOffered(date("2027-01-04"), date("2027-01-04")));
    EXPECT_FALSE(dayOffered(date("2027-01-05"), date("2027-01-04")));
    EXPECT_FALSE(dayOffered(date("2025-12-31"), date("2027-01-04")));
}

} // namespace
