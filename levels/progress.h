#pragma once

#include "levels/daily_history.h"
#include "levels/saved_puzzles.h"

#include <optional>
#include <string>
#include <vector>

// All that a player earned and chose, as one value: what an export carries from one machine
// to another, and what an import merges into the store. Nothing of the device (the window's
// place, the last page and level shown, the date of the last daily bonus) belongs to it.
// A field left empty was not there: a mode never played, a text without coins.
struct Progress {
    // Per mode, Relax then Challenge: the record string and the best move counts (0 = none).
    std::optional<std::string> rec[2];
    std::optional<std::vector<int>> best[2];
    std::optional<int> coins;
    // The player's settings, each as the store keeps it.
    std::optional<int> japanese, music, soundEffect, girlPicture, silhouette;
    std::optional<int> exitCounterRelax, exitCounterPuzzles;
    std::vector<SavedPuzzle> puzzles;
    // Today's puzzle's history, one row per date in date order, and its latest solve.
    std::vector<DayRow> days;
    std::optional<CalendarDate> latestSolve;

    bool operator==(const Progress& other) const;
};

// Larger best counts are damage.
inline constexpr int kLargestBestCount = 100000;

// What the store holds now. Only the settings the player (or the first launch) chose are
// there: one never stored would otherwise turn a choice on another machine back to its
// default.
Progress readProgress();

// Writes every field of `p` that differs from the store, in one write group, and flushes: a
// kill at any moment leaves the store as it was or with all of `p`. Returns whether anything
// was written.
bool writeProgress(const Progress& p);

// How a level stands in a record, worst first: locked, open, passed with 0 to 3 stars. A
// character the game never writes ranks as open, as the level grid shows it.
int recordRank(char c);
