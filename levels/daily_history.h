#pragma once

#include "core/daily_puzzle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The history of today's puzzle: one row per date whose puzzle was opened, kept in the
// settings store under key::kDailyHistory as text, one row a line, oldest date first:
//
//     DATE STATE MOVES MINIMUM HINTS STARS SECONDS [CODE]
//     2027-01-04 s 37 37 0 3 125 2222SAJSEDBSBU
//
// DATE is the puzzle's own date (the day it was opened for, never the day a solve ended);
// STATE is `o` opened and not solved, `s` solved on its own day, `l` solved later (a past day
// opened from the calendar); MOVES the fewest moves of a solve (0 unsolved), MINIMUM the
// puzzle's fewest possible, HINTS the hints used in that solve, STARS its stars by the
// Challenge rules (0 to 3), SECONDS the active play time up to the first solve, CODE the
// puzzle's share code (the game always writes it; a row without one, or with one that is no
// position, reads without a code). This file is the one place that reads and writes a row.
//
// Each row is read on its own: a line that is not a well-formed row (junk, 2027-02-30, a
// negative or huge count) is left out and counted as bad, and two rows of one date are joined
// into the better. The stored text is written back clean only by the writes below, which the
// game makes anyway.

enum class DayState : char { Opened = 'o', Solved = 's', SolvedLate = 'l' };

struct DayRow {
    CalendarDate date;
    DayState state = DayState::Opened;
    int moves = 0;
    int minSteps = 0;
    int hints = 0;
    int stars = 0;
    int seconds = 0;
    std::string code; // empty when not known

    bool solved() const { return state != DayState::Opened; }
};

// Largest count a row may hold; a larger one is damage.
inline constexpr int kMaxRowCount = 1'000'000;

struct DailyHistory {
    std::vector<DayRow> rows; // one per date, in date order
    int badRows = 0;          // lines left out
};

// One line, without its line end; false for anything but a well-formed row.
bool parseDayRow(std::string_view line, DayRow& row);
std::string formatDayRow(const DayRow& row);

DailyHistory parseDailyHistory(std::string_view text);
std::string formatDailyHistory(const std::vector<DayRow>& rows);

// The stored history, parsed once for as long as the stored text stays the same: the same
// object until the text changes, so that a screen can tell it has shown it already.
std::shared_ptr<const DailyHistory> storedDailyHistory();
// A copy of it to change.
DailyHistory loadDailyHistory();
// The stored date of the latest solve (written with it), if any and well formed.
bool loadLatestSolve(CalendarDate& date);

// The puzzle of `date` was opened: a row with nothing solved is added when it has none.
// Stored and flushed; false when the row was there already (nothing written).
bool recordDayOpened(const CalendarDate& date, int minSteps, const std::string& code = "");

struct DaySolve {
    CalendarDate date;
    bool onItsDay = true; // opened as today's puzzle, on its date
    int moves = 0;
    int minSteps = 0;
    int hints = 0;
    int stars = 0;
    int seconds = 0; // active play since this opening, up to the solve
    std::string code;
};
// A solve: the row's state (a solve on its day outranks a late one), its fewest moves with
// the hints and stars of that solve, and the play time when it is the first solve; the date
// of the latest solve too. In one write group, flushed. Returns the row as stored.
DayRow recordDaySolve(const DaySolve& solve);
// Play time spent on an unsolved day's puzzle, added when its screen goes.
void recordDayTime(const CalendarDate& date, int seconds);

// Merges row into rows (kept in date order), as two rows of one date are joined when read.
void mergeDayRow(std::vector<DayRow>& rows, const DayRow& row);
