/*
 * Grades a played line by the distance to a solution before and after each move. A start call
 * takes a finished group that holds the start position, or begins a search that step or run
 * carries on. Either way the line is then replayed once against the group, which fills the
 * distances and finds the first move off a shortest path. The text functions below turn that move
 * into a sentence.
 */
#include "play/solve_review.h"

#include "core/shape.h"
#include "play/review_texts.h"

#include <algorithm>
#include <string>

// Moves count from 1, since distances[0] belongs to the start. A kept move lowers the distance by
// exactly one; the test for a negative value stops a drop from 0 to -1 from passing as progress.
bool SolveReview::kept(int i) const {
    if (i < 1 || static_cast<std::size_t>(i) >= distances.size()) return false;
    const auto at = static_cast<std::size_t>(i);
    return distances[at] >= 0 && distances[at] == distances[at - 1] - 1;
}

Board SolveReview::boardAfter(int i) const {
    Board b = start;
    const int last = std::min(i, movesPlayed());
    for (int k = 0; k < last; ++k) b.doMove(line[static_cast<std::size_t>(k)]);
    return b;
}

void SolveReviewWork::start(const Board& start, MoveList line,
                            std::shared_ptr<const PuzzleGroup> known) {
    review_ = SolveReview{};
    review_.start = start;
    review_.line = std::move(line);
    known_ = std::move(known);
    state_ = State::Working;
    // A known group that is unfinished or does not hold this start is dropped, and a search of its
    // own replaces it.
    if (known_ && known_->state() == GroupState::Done && known_->distance(start) >= 0) {
        finish(*known_);
        return;
    }
    known_.reset();
    if (!searched_) searched_ = std::make_unique<PuzzleGroup>();
    if (searched_->start(start) != GroupState::Searching) state_ = State::Failed;
}

SolveReviewWork::State SolveReviewWork::step(std::size_t budget) {
    if (state_ != State::Working || !searched_) return state_;
    const GroupState group = searched_->step(budget);
    if (group == GroupState::Done)
        finish(*searched_);
    else if (group != GroupState::Searching)
        state_ = State::Failed;
    return state_;
}

// Blocks until the review is done or failed.
SolveReviewWork::State SolveReviewWork::run() {
    while (state_ == State::Working) step(PuzzleGroup::kMaxGroupPositions);
    return state_;
}

void SolveReviewWork::finish(const PuzzleGroup& group) {
    Board at = review_.start;
    review_.distances.clear();
    review_.distances.reserve(review_.line.size() + 1);
    review_.distances.push_back(group.distance(at));
    for (const Move& mv : review_.line) {
        // The better move must be asked of the position the stray left, so it is copied before the
        // move is made.
        const Board before = at;
        at.doMove(mv);
        review_.distances.push_back(group.distance(at));
        const int i = static_cast<int>(review_.distances.size()) - 1;
        // Zero means no stray yet, so only the first is stored: distances 5, 4, 4, 3 give move 2.
        if (review_.firstStray == 0 && !review_.kept(i)) {
            review_.firstStray = i;
            review_.bestInstead = group.bestMove(before);
        }
    }
    // A line that does not start where the group does, or passes outside it, is no review.
    state_ = review_.minimum() >= 0 ? State::Done : State::Failed;
}

// The board must be the one before the move, while the piece still stands at its first cell. An
// unusable index or code is named as the square.
std::string pieceName(const Board& board, Move mv, bool japanese) {
    const int from = mv.first;
    if (from < 0 || from >= kCellCount) return reviewtext::kPieceNames[4].in(japanese);
    const std::uint8_t code = board.cells[from];
    return reviewtext::kPieceNames[isShape(code) ? code : 4].in(japanese);
}

std::string directionOf(Move mv, bool japanese) {
    const int diff = mv.second - mv.first;
    for (const auto& d : reviewtext::kDirections)
        if (d.diff == diff) return d.text.in(japanese);
    return reviewtext::kMovedSomewhere.in(japanese);
}

std::string describeStray(const SolveReview& review, bool japanese) {
    using namespace reviewtext;
    // A line without a stray gives an empty text.
    if (review.firstStray < 1 || review.firstStray > review.movesPlayed()) return {};
    const Board before = review.boardAfter(review.firstStray - 1);
    const Move played = review.line[static_cast<std::size_t>(review.firstStray - 1)];
    std::string text = std::string(kMoveNumber.in(japanese)) + std::to_string(review.firstStray) +
                       kMoveNumberEnd.in(japanese) + pieceName(before, played, japanese) +
                       kWent.in(japanese) + directionOf(played, japanese);
    // A zero move stands for no better move, and the sentence then ends with the played one.
    if (review.bestInstead != Move{0, 0})
        text += std::string(kBestWas.in(japanese)) +
                pieceName(before, review.bestInstead, japanese) + kBestPiece.in(japanese) +
                directionOf(review.bestInstead, japanese);
    return text;
}
