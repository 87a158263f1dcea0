#include "levels/puzzle_in_play.h"

#include "levels/global.h"

void choosePuzzle(Global& ctx, const Board& start, int minSteps, std::string name,
                  std::shared_ptr<const PuzzleGroup> group) {
    // Puzzles are graded as Challenge grades a level: the stars tell how near the minimum.
    chooseMode(ctx, PlayMode::Challenge);
    ctx.puzzle.active = true;
    ctx.puzzle.start = start;
    ctx.puzzle.minSteps = minSteps;
    ctx.puzzle.name = std::move(name);
    ctx.puzzle.group = std::move(group);
}

void leavePuzzle(Global& ctx) {
    ctx.puzzle = PuzzleInPlay{};
}
