#pragma once

#include "core/board.h"

#include <string>
#include <vector>

// The player's own puzzles (made, generated, today's or entered by code), kept in the
// settings store under keys of their own: the list of share codes, and for each its
// minimum, best count and stars. Nothing of the built-in levels' progress is touched. Each
// change rewrites the four lists together in one write group and flushes, so they never
// disagree in the file; lists that do disagree (damage) are read entry by entry, a missing
// entry meaning "nothing known".

inline constexpr int kMaxSavedPuzzles = 100;

struct SavedPuzzle {
    std::string code;        // as stored
    bool wellFormed = false; // the code reads as a position
    Board board;             // the position, when wellFormed
    int minSteps = 0;        // the fewest moves as last proven; 0 when not known
    bool impossible = false; // proven to have no way out
    int best = 0;            // the fewest moves of a solve; 0 when never solved
    int stars = -1;          // -1 when never passed, else 0 to 3

    bool playable() const { return wellFormed && !impossible; }
};

// At most kMaxSavedPuzzles, in the order they were saved.
std::vector<SavedPuzzle> loadSavedPuzzles();

// Adds a position with its proven minimum; returns its index, the index it already had when
// the same position was saved before, or -1 when b is not a position or the list is full.
int savePuzzle(const Board& b, int minSteps);
// The index of the saved puzzle that starts from b, or -1.
int findSavedPuzzle(const Board& b);
// False for an index outside the list.
bool removeSavedPuzzle(int index);
// Puts a removed puzzle back at `index` (clamped to the list), with what was known of it;
// false when the list is full.
bool restoreSavedPuzzle(int index, const SavedPuzzle& puzzle);
// Puzzle `index` becomes position b with its proven minimum: a new puzzle in its place, so
// its best count and stars start again. False for an index outside the list or a b that is
// no position.
bool replaceSavedPuzzle(int index, const Board& b, int minSteps);
// A solve of puzzle index in `moves` moves (raised to its minimum when lower): the best count
// when it improves, and for a pass the stars, never lowered. False for an index outside the
// list.
bool recordPuzzleSolve(int index, int moves, int stars, bool passed);
// What a search proved about puzzle index: its minimum (more than 0), or 0 for no way out.
bool recordPuzzleMinimum(int index, int minSteps);
// Replaces the whole list, the four lists in one write group, and flushes (inside an open
// group the flush waits for it). Puzzles stored past the first kMaxSavedPuzzles, which no load
// returns, stay after them as they were.
void storeSavedPuzzles(const std::vector<SavedPuzzle>& puzzles);
