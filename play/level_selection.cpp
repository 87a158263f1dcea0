/*
 * Answers the level grid's questions from a record string, one character per level, and from cell
 * arithmetic. It keeps no state, so callers pass the record, coins and page each time. Indexes are
 * checked against the record's length before it is read, because it may be shorter than the pack.
 */
#include "play/level_selection.h"

#include "levels/level_pack.h"
#include "levels/saved_state.h"

ProgressTally tallyProgress(const std::string& rec) {
    ProgressTally tally;
    const int n = numQuestions();
    for (int ix = 0; ix < n && static_cast<std::size_t>(ix) < rec.size(); ++ix) {
        const char c = rec[static_cast<std::size_t>(ix)];
        if (c >= '0' && c <= '3') ++tally.stars[c - '0'];
    }
    return tally;
}

LevelChoice chooseLevel(const std::string& rec, int coins, int ix) {
    if (ix < 0 || ix >= numQuestions() || static_cast<std::size_t>(ix) >= rec.size())
        return LevelChoice::Nothing;
    // Any character other than the locked mark opens the level, so an open level needs no pass.
    if (rec[static_cast<std::size_t>(ix)] != kRecLocked) return LevelChoice::Open;
    return coins != 0 ? LevelChoice::AskUnlock : LevelChoice::OfferVideo;
}

int firstFocus(int lastLevel, int page) {
    return lastLevel / kLevelsPerPage == page ? lastLevel : page * kLevelsPerPage;
}

// Keeps the cell, not the level: focus 27 on page 3 becomes 60 + 7 = 67.
int focusOnPage(int focused, int page) {
    if (focused / kLevelsPerPage == page) return focused;
    return page * kLevelsPerPage + focused % kLevelsPerPage;
}

// Level 7 on page 0 is row 1, column 3; one step right wraps to column 0 of page 1, level 24.
std::optional<FocusMove> moveFocus(int focused, int page, int dColumn, int dRow) {
    const int inPage = focused % kLevelsPerPage;
    const int row = inPage / kGridColumns + dRow;
    int column = inPage % kGridColumns + dColumn;
    if (row < 0 || row >= kGridRows) return std::nullopt;
    int step = 0;
    if (column < 0) step = -1, column = kGridColumns - 1;
    if (column >= kGridColumns) step = 1, column = 0;
    const int target = (page + step) * kLevelsPerPage + row * kGridColumns + column;
    if (page + step < 0 || page + step >= kGridPages || target >= numQuestions())
        return std::nullopt;
    return FocusMove{target, step};
}

bool canWatchBest(const std::string& rec, int ix) {
    if (ix < 0 || static_cast<std::size_t>(ix) >= rec.size()) return false;
    const char c = rec[static_cast<std::size_t>(ix)];
    return c >= '0' && c <= '3';
}
