#pragma once

#include "core/board.h"
#include "core/puzzle_group.h"
#include "core/solver.h"

#include <optional>
#include <vector>

// The shortest solution from start, found by one search and read back from its memo; empty
// when start is solved or the girl cannot get out.
MoveList bestSolution(Solver& solver, const Board& start);
// The same from a group already searched: one look-up a move. Empty when start is not of it.
MoveList bestSolution(const PuzzleGroup& group, const Board& start);

// A replay of the best solution that the player steps through at their own pace: forward,
// back, or playing by itself at one of two speeds. It records nothing anywhere; the screen
// shows each move it hands back.
class BestReplay {
public:
    // Seconds a move is shown while playing, at each speed.
    static constexpr double kSlowSeconds = 0.9;
    static constexpr double kFastSeconds = 0.35;

    // Searches the solution from start and stands at its beginning; false (and empty) when
    // there is none.
    bool load(Solver& solver, const Board& start);
    // From the start's group when it is known (a puzzle's), which needs no search.
    bool load(const PuzzleGroup& group, const Board& start);

    bool loaded() const { return !moves_.empty(); }
    const Board& start() const { return start_; }
    const Board& board() const { return board_; }
    const MoveList& moves() const { return moves_; }
    // Moves played so far, 0 .. length().
    int step() const { return step_; }
    int length() const { return static_cast<int>(moves_.size()); }
    bool atStart() const { return step_ == 0; }
    bool atEnd() const { return step_ == length(); }

    // The move played, or nothing at the exit.
    std::optional<Move> forward();
    // The move that takes the last one back (from the later head to the earlier), or nothing
    // at the start. Stepping back pauses the play.
    std::optional<Move> back();
    // Back to the beginning, paused.
    void rewind();

    // Does nothing at the exit: the player steps back or rewinds first.
    void play();
    void pause() { playing_ = false; }
    void togglePlay();
    bool playing() const { return playing_; }
    void setFast(bool fast) { fast_ = fast; }
    bool fast() const { return fast_; }
    double secondsPerMove() const { return fast_ ? kFastSeconds : kSlowSeconds; }

    // Time passing while playing: the move due, if one is (at most one a call, so the screen
    // shows every move); the play stops at the exit.
    std::optional<Move> advance(double seconds);

private:
    Board start_;
    Board board_;
    MoveList moves_;
    int step_ = 0;
    bool playing_ = false;
    bool fast_ = false;
    double waited_ = 0;
};
