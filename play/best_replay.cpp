#include "play/best_replay.h"

#include <algorithm>

MoveList bestSolution(Solver& solver, const Board& start) {
    // The search never tests its start: from a solved one it would find a way out and back.
    if (start.isSolved()) return {};
    const SearchResult found = solver.iddfs(start);
    if (found.depth <= 0) return {};
    // The memo holds every position nearer the start than the goal with its depth: from the
    // goal, a neighbour one depth lower is always there, and so on back to the start.
    Board at;
    at.setFromHash(start.nPiece(), found.goalHash);
    MoveList reversed;
    reversed.reserve(static_cast<std::size_t>(found.depth));
    MoveList candidates;
    for (int depth = found.depth; depth > 0; --depth) {
        at.genMoves(candidates);
        bool stepped = false;
        for (const Move& mv : candidates) {
            Board before = at;
            before.doMove(mv);
            if (solver.memo().find(before) != depth - 1) continue;
            // Played forwards, the move goes from where the piece is in `before`.
            reversed.emplace_back(mv.second, mv.first);
            at = before;
            stepped = true;
            break;
        }
        if (!stepped) return {};
    }
    if (!(at == start)) return {};
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

MoveList bestSolution(const PuzzleGroup& group, const Board& start) {
    MoveList moves;
    const int d = group.distance(start);
    if (d <= 0) return moves;
    Board at = start;
    for (int k = 0; k < d; ++k) {
        const Move mv = group.bestMove(at);
        if (mv == Move{0, 0}) return {};
        moves.push_back(mv);
        at.doMove(mv);
    }
    if (!at.isSolved()) return {};
    return moves;
}

bool BestReplay::load(const PuzzleGroup& group, const Board& start) {
    start_ = start;
    moves_ = bestSolution(group, start);
    rewind();
    return loaded();
}

bool BestReplay::load(Solver& solver, const Board& start) {
    start_ = start;
    moves_ = bestSolution(solver, start);
    rewind();
    return loaded();
}

void BestReplay::rewind() {
    board_ = start_;
    step_ = 0;
    playing_ = false;
    waited_ = 0;
}

std::optional<Move> BestReplay::forward() {
    if (atEnd()) return std::nullopt;
    const Move mv = moves_[static_cast<std::size_t>(step_)];
    board_.doMove(mv);
    step_ += 1;
    waited_ = 0;
    if (atEnd()) playing_ = false;
    return mv;
}

std::optional<Move> BestReplay::back() {
    playing_ = false;
    if (atStart()) return std::nullopt;
    step_ -= 1;
    const Move played = moves_[static_cast<std::size_t>(step_)];
    const Move undo{played.second, played.first};
    board_.doMove(undo);
    waited_ = 0;
    return undo;
}

void BestReplay::play() {
    if (!loaded() || atEnd()) return;
    playing_ = true;
    waited_ = 0;
}

void BestReplay::togglePlay() {
    if (playing_)
        pause();
    else
        play();
}

std::optional<Move> BestReplay::advance(double seconds) {
    if (!playing_) return std::nullopt;
    waited_ += std::max(0.0, seconds);
    if (waited_ < secondsPerMove()) return std::nullopt;
    return forward();
}
