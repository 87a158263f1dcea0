/*
 * Fills or clears ctx.puzzle, the one puzzle the game screen plays in place of a level.
 * choosePuzzle resets it and sets the basics; the daily and saved forms call it first and then add
 * their own fields, which the reset would otherwise wipe.
 */
#include "levels/puzzle_in_play.h"

#include "levels/global.h"
#include "levels/saved_puzzles.h"

#include <algorithm>
#include <vector>

void choosePuzzle(Global& ctx, const Board& start, int minSteps, std::string name,
                  std::shared_ptr<const PuzzleGroup> group) {
    // Puzzles are graded as Challenge grades a level: the stars tell how near the minimum.
    chooseMode(ctx, PlayMode::Challenge);
    // Nothing of the puzzle before (its place, its solve) carries over.
    ctx.puzzle = PuzzleInPlay{};
    ctx.puzzle.active = true;
    ctx.puzzle.start = start;
    ctx.puzzle.minSteps = minSteps;
    ctx.puzzle.name = std::move(name);
    ctx.puzzle.group = std::move(group);
    ctx.puzzle.daily = false;
    ctx.puzzle.onItsDay = false;
}

void chooseDailyPuzzle(Global& ctx, const Board& start, int minSteps, std::string name,
                       std::shared_ptr<const PuzzleGroup> group, const CalendarDate& day,
                       const CalendarDate& today) {
    choosePuzzle(ctx, start, minSteps, std::move(name), std::move(group));
    ctx.puzzle.daily = true;
    ctx.puzzle.day = day;
    ctx.puzzle.onItsDay = day == today;
}

bool chooseSavedPuzzle(Global& ctx, int index) {
    const std::vector<SavedPuzzle> saved = loadSavedPuzzles();
    if (index < 0 || index >= static_cast<int>(saved.size())) return false;
    const SavedPuzzle& p = saved[static_cast<std::size_t>(index)];
    // A minimum of 0 means not known, and stars are graded against the minimum, so such a puzzle
    // is not chosen.
    if (!p.playable() || p.minSteps <= 0) return false;
    choosePuzzle(ctx, p.board, p.minSteps, {}, nullptr);
    ctx.puzzle.savedIndex = index;
    return true;
}

int nextPlayablePuzzle(int index) {
    const std::vector<SavedPuzzle> saved = loadSavedPuzzles();
    // An index of -1 starts at the first puzzle, and the max keeps lower values from reading
    // before the list. The test matches chooseSavedPuzzle's, so it accepts the index returned
    // while the list stays the same.
    for (int i = std::max(index + 1, 0); i < static_cast<int>(saved.size()); ++i) {
        const SavedPuzzle& p = saved[static_cast<std::size_t>(i)];
        if (p.playable() && p.minSteps > 0) return i;
    }
    return -1;
}

void leavePuzzle(Global& ctx) {
    ctx.puzzle = PuzzleInPlay{};
}
