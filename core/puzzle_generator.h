#pragma once

#include "core/board.h"
#include "core/prng.h"
#include "core/puzzle_group.h"

#include <climits>
#include <cstddef>
#include <cstdint>

// Generated puzzles: random positions are searched whole until one's group has a hardest
// start whose minimum lies in the range asked for; that hardest start is the puzzle. The same
// seed gives the same puzzle on every build (our own random numbers, and a hardest start
// that does not depend on the order of the search). Resumable in slices like the group search.

enum class Difficulty { Easy, Medium, Hard, Expert };
inline constexpr int kDifficultyCount = 4;

// The minimum moves of a difficulty, both ends included. Easy starts at 10: fewer moves are
// hardly a puzzle.
struct MoveRange {
    int least;
    int most;
};
MoveRange rangeOf(Difficulty d);

struct GeneratedPuzzle {
    Board board;      // the hardest start of its group
    int minSteps = 0; // its minimum, the distance the whole-group search proved
    int attempts = 0; // random positions searched to find it
};

enum class GeneratorState { Idle, Working, Done, GaveUp };

class PuzzleGenerator {
public:
    // Random positions searched before giving up on a range no position can reach.
    static constexpr int kMaxAttempts = 2000;

    explicit PuzzleGenerator(int maxAttempts = kMaxAttempts) : maxAttempts_(maxAttempts) {}

    // A puzzle of that difficulty from seed.
    void start(std::uint64_t seed, Difficulty d);
    // A puzzle whose minimum is at least `least` and at most `most`.
    void start(std::uint64_t seed, int least, int most = INT_MAX);

    // Works through at most `budget` positions of group search; returns the state after.
    GeneratorState step(std::size_t budget);
    GeneratorState run();

    GeneratorState state() const { return state_; }
    int attempts() const { return attempts_; }
    // Once done: the puzzle, and its group, with every position's distance for hints.
    const GeneratedPuzzle& result() const { return result_; }
    const PuzzleGroup& group() const { return group_; }

private:
    void nextAttempt();

    int maxAttempts_;
    SplitMix64 random_{0};
    MoveRange range_{0, 0};
    Difficulty weightsOf_ = Difficulty::Easy;
    GeneratorState state_ = GeneratorState::Idle;
    int attempts_ = 0;
    PuzzleGroup group_;
    GeneratedPuzzle result_;
};
