#pragma once

#include "core/board.h"
#include "core/puzzle_group.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// What a solve looked like beside the best: the distance to the exit after each move of the
// line of play, and the first move that left every shortest path.
struct SolveReview {
    Board start;
    // The line of play that reached the exit (what undo and redo left of it).
    MoveList line;
    // distances[i]: moves to the exit after the first i moves; distances[0] is the minimum.
    std::vector<int> distances;
    // The first move (1-based) that did not bring the exit one move nearer; 0 for none.
    int firstStray = 0;
    // At that move: what a shortest path would have played instead.
    Move bestInstead{0, 0};

    int minimum() const { return distances.empty() ? 0 : distances.front(); }
    int movesPlayed() const { return static_cast<int>(line.size()); }
    int overMinimum() const { return movesPlayed() - minimum(); }
    // Move i (1-based) brought the exit one move nearer.
    bool kept(int i) const;
    // The position after the first i moves.
    Board boardAfter(int i) const;
};

// Works out a review in slices, so that a screen can spread a large group's search over its
// frames: start(), then step() once a frame until it is done.
class SolveReviewWork {
public:
    enum class State { Idle, Working, Done, Failed };

    // `known` is the start's group when it has been searched already (a puzzle's).
    void start(const Board& start, MoveList line, std::shared_ptr<const PuzzleGroup> known = {});
    // Works through at most `budget` positions of the group's search.
    State step(std::size_t budget = PuzzleGroup::kFrameBudget);
    // The whole work at once (tests, tools).
    State run();

    State state() const { return state_; }
    // Once done.
    const SolveReview& review() const { return review_; }

private:
    void finish(const PuzzleGroup& group);

    State state_ = State::Idle;
    SolveReview review_;
    std::shared_ptr<const PuzzleGroup> known_;
    std::unique_ptr<PuzzleGroup> searched_;
};

// "Move 12: the square went left; the best was the tall bar up", in the language asked.
std::string describeStray(const SolveReview& review, bool japanese);
// The sentence's parts: a move of a piece of `board`, as "the square went left" says it.
std::string pieceName(const Board& board, Move mv, bool japanese);
std::string directionOf(Move mv, bool japanese);
