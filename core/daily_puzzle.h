#pragma once

#include "core/puzzle_generator.h"

#include <cstdint>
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

Difficulty dailyDifficulty(const CalendarDate& date);
std::uint64_t dailySeed(const CalendarDate& date);

// Starts generator on the puzzle of that date.
void startDailyPuzzle(PuzzleGenerator& generator, const CalendarDate& date);
