#pragma once

#include "levels/daily_history.h"

#include <string>

// The line a player pastes to friends after a day's puzzle: plain words a screen reader reads
// well, nothing of the solution in it, ending with the day's share code so that a friend opens
// the same puzzle. "best" is the puzzle's fewest possible moves, the figure to measure a solve
// against. `streak` is the current streak of solves on their day.
std::string dailyShareLine(const DayRow& row, int streak, bool isJapanese);
