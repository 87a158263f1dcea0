/*
 * Draws random positions from a seed and searches the group of each until a hardest start falls in
 * the wanted range of moves. start sets the range and begins the first attempt; step spends its
 * budget on the current group and goes on to another attempt when that group is of no use. The
 * work ends in Done, or in GaveUp once maxAttempts_ positions have been tried.
 */
#include "core/puzzle_generator.h"

#include "core/random_position.h"

#include <algorithm>

namespace {

// Shape weights (lying bar, standing bar, small square, the two Ls, tall bar) under which
// random positions often have a hardest start of the difficulty, measured over some hundred
// positions each; two per difficulty, taken in turn, for variety.
constexpr int kWeights[kDifficultyCount][2][6] = {
    {{0, 0, 1, 2, 2, 1}, {1, 1, 1, 2, 2, 2}},
    {{0, 0, 1, 1, 1, 0}, {0, 1, 1, 1, 1, 0}},
    {{0, 0, 1, 1, 1, 0}, {1, 0, 1, 1, 1, 0}},
    {{3, 3, 1, 1, 1, 1}, {4, 4, 1, 0, 0, 0}},
};

Difficulty difficultyOf(int least) {
    // Tried from the hardest down: 60 is below 91 but not below 51, so it gives Hard. Anything
    // under 21 gives Easy.
    for (int d = kDifficultyCount - 1; d > 0; --d) {
        if (least >= rangeOf(static_cast<Difficulty>(d)).least) return static_cast<Difficulty>(d);
    }
    return Difficulty::Easy;
}

} // namespace

MoveRange rangeOf(Difficulty d) {
    switch (d) {
    case Difficulty::Easy:
        return {10, 20};
    case Difficulty::Medium:
        return {21, 50};
    case Difficulty::Hard:
        return {51, 90};
    case Difficulty::Expert:
        return {91, INT_MAX};
    }
    return {10, 20};
}

void PuzzleGenerator::start(std::uint64_t seed, Difficulty d) {
    const MoveRange r = rangeOf(d);
    start(seed, r.least, r.most);
}

void PuzzleGenerator::start(std::uint64_t seed, int least, int most) {
    random_ = SplitMix64(seed);
    // At least 1, so that a solved position, whose distance is 0, is never taken as a puzzle.
    range_ = {least < 1 ? 1 : least, most};
    weightsOf_ = difficultyOf(range_.least);
    attempts_ = 0;
    result_ = {};
    state_ = range_.least > range_.most ? GeneratorState::GaveUp : GeneratorState::Working;
    if (state_ == GeneratorState::Working) nextAttempt();
}

void PuzzleGenerator::nextAttempt() {
    if (attempts_ >= maxAttempts_) {
        state_ = GeneratorState::GaveUp;
        return;
    }
    ShapeWeights w;
    // Chosen before attempts_ goes up, so the first attempt takes row 0 and the second takes row
    // 1.
    const int(&pick)[6] = kWeights[static_cast<int>(weightsOf_)][attempts_ % 2];
    for (int s = 2; s <= 7; ++s) w.weight[s] = pick[s - 2];
    ++attempts_;
    group_.start(randomPosition(random_, w));
}

GeneratorState PuzzleGenerator::step(std::size_t budget) {
    while (state_ == GeneratorState::Working && budget > 0) {
        const std::size_t before = group_.progress().worked;
        const GroupState s = group_.step(budget);
        // At least one for each step, so that the budget always shrinks.
        const std::size_t used = std::max<std::size_t>(group_.progress().worked - before, 1);
        // What one group leaves over goes to the next: out of 10000, a group that takes 300 leaves
        // 9700.
        budget = used >= budget ? 0 : budget - used;
        if (s == GroupState::Searching) continue;
        // Groups that were refused as too large or have no way out fall through to the next
        // attempt.
        if (s == GroupState::Done && group_.hasWayOut()) {
            const int d = group_.hardestDistance();
            if (d >= range_.least && d <= range_.most) {
                result_ = {group_.hardestStart(), d, attempts_};
                state_ = GeneratorState::Done;
                return state_;
            }
        }
        nextAttempt();
    }
    return state_;
}

GeneratorState PuzzleGenerator::run() {
    while (step(PuzzleGroup::kMaxGroupPositions) == GeneratorState::Working) {
    }
    return state_;
}
