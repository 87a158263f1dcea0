#pragma once

#include "core/board.h"
#include "core/daily_puzzle.h"
#include "core/puzzle_group.h"

#include <memory>
#include <string>

struct Global;

// A puzzle of the player's (made in the editor, generated, today's or opened from a code)
// handed to the game screen in place of a level of the pack. While it is active the game
// screen plays it by the Challenge rules, names it in its header and takes its hints from
// the group's distances; nothing of the levels' progress is read or written.
struct PuzzleInPlay {
    bool active = false;
    Board start;
    int minSteps = 0;
    // What the header shows in place of "Level N".
    std::string name;
    // Every position of the start's group with its distance to the exit, when known: a hint
    // is then a look-up. Without it the hint searches like a level's.
    std::shared_ptr<const PuzzleGroup> group;
    // Its place among the saved puzzles (saved_puzzles.h), whose best count and stars it
    // keeps; -1 for one not saved.
    int savedIndex = -1;
    // The moves of its solve on the game screen; 0 while unsolved.
    int solvedIn = 0;
    // Next on its result asked for My puzzles: the screens between it and the game step
    // aside as it goes.
    bool backToList = false;
    // A day's puzzle records its openings and solves in the history (daily_history.h) under
    // its own date, whenever the solve comes. onItsDay: opened as today's, on that date.
    bool daily = false;
    CalendarDate day;
    bool onItsDay = false;
};

// Puts the puzzle into the play context for the game screen to open.
void choosePuzzle(Global& ctx, const Board& start, int minSteps, std::string name,
                  std::shared_ptr<const PuzzleGroup> group);
// The puzzle of `day`, opened today (`today`): recorded in the history from the game screen.
void chooseDailyPuzzle(Global& ctx, const Board& start, int minSteps, std::string name,
                       std::shared_ptr<const PuzzleGroup> group, const CalendarDate& day,
                       const CalendarDate& today);
// Saved puzzle `index`, when it is there and playable; false, changing nothing, otherwise.
// Its group is left to be searched while it is played.
bool chooseSavedPuzzle(Global& ctx, int index);
// The first playable saved puzzle after `index`, or -1.
int nextPlayablePuzzle(int index);
// Back to the levels: the screens that open puzzles call it when they come back on top.
void leavePuzzle(Global& ctx);
