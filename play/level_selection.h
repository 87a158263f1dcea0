#pragma once

#include <optional>
#include <string>

// The level selection's rules without its screen: how far the mode's record has come, what
// choosing a level does, and where the keyboard focus goes over the paged grid.

// The grid: 20 levels a page, 4 columns by 5 rows, on 5 pages.
inline constexpr int kGridColumns = 4;
inline constexpr int kGridRows = 5;
inline constexpr int kGridPages = 5;

// The cleared levels of a record, by their stars; characters past the pack are not counted.
struct ProgressTally {
    int stars[4] = {}; // stars[k]: levels cleared with k stars
    int cleared() const { return stars[0] + stars[1] + stars[2] + stars[3]; }
};
ProgressTally tallyProgress(const std::string& rec);

// What a tap on level ix (or Enter on it) does, with the record and the coins as they are.
enum class LevelChoice {
    Nothing,    // no level of the pack there
    Open,       // play it
    AskUnlock,  // locked: ask whether to spend a coin on it
    OfferVideo, // locked and no coin: offer the rewarded video
};
LevelChoice chooseLevel(const std::string& rec, int coins, int ix);

// Whether level ix offers the replay of its best solution: only once it has been passed (a
// level not passed yet is reached by the hints instead).
bool canWatchBest(const std::string& rec, int ix);
// A press held this long on a level, without moving, asks for its best solution.
inline constexpr double kWatchPressSeconds = 0.5;

// The level the keys start on when the screen opens: the one played last if it is on the
// page shown, else the page's first.
int firstFocus(int lastLevel, int page);
// The focus follows a page turned another way (a drag, an arrow button): the same cell of
// the page shown.
int focusOnPage(int focused, int page);

struct FocusMove {
    int level;
    int pageStep; // -1, 0 or +1: the page the new focus is on, from the one shown
};
// An arrow key from level `focused` on `page`, by whole cells: across the side of a page onto
// the near column of the next one. Nothing past the grid's top or bottom, before the first
// page, after the last, or beyond the pack.
std::optional<FocusMove> moveFocus(int focused, int page, int dColumn, int dRow);
