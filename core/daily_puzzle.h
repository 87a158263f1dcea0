#pragma once

#include "core/puzzle_generator.h"

#include <cstdint>
#include <string>
#include <string_view>

// Today's puzzle: the date alone decides it, so every player has the same one on the same day,
// on every build, offline. The weekday sets the difficulty (easy at the start of the week,
// expert on Sunday) and the date the seed.

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Reads "YYYY-MM-DD" (a real day of the years 1 to 9999); false, leaving date alone, for
// anything else.
bool parseDate(std::string_view text, CalendarDate& date);

// 0 for Monday to 6 for Sunday.
int weekdayOf(const CalendarDate& date);

// Days of that month (1 to 12) of the proleptic Gregorian calendar.
int daysInMonth(int year, int month);
// Calendar arithmetic on whole days, so that no clock change or leap second can move a date:
// the day's number counted from 1970-01-01, and the date of a number.
long long dayNumber(const CalendarDate& date);
CalendarDate dateOfDayNumber(long long number);
// "YYYY-MM-DD", as parseDate reads it.
std::string formatDate(const CalendarDate& date);

inline bool operator==(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}
inline bool operator<(const CalendarDate& a, const CalendarDate& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

Difficulty dailyDifficulty(const CalendarDate& date);
std::uint64_t dailySeed(const CalendarDate& date);

// Starts generator on the puzzle of that date.
void startDailyPuzzle(PuzzleGenerator& generator, const CalendarDate& date);
