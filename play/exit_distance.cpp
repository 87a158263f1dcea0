/*
 * Answers distances from a group of positions that is either handed in finished or searched here
 * slice by slice. follow chooses the source, step advances the search, and group() yields nothing
 * until one is Done.
 */
#include "play/exit_distance.h"

void ExitDistance::follow(const Board& start, std::shared_ptr<const PuzzleGroup> known) {
    // An unfinished group, or one with no distance for start, is passed over.
    if (known && known->state() == GroupState::Done && known->distance(start) >= 0) {
        known_ = std::move(known);
        start_ = start;
        following_ = true;
        return;
    }
    known_.reset();
    if (following_ && start_ == start && searched_) return;
    start_ = start;
    following_ = true;
    if (!searched_) searched_ = std::make_unique<PuzzleGroup>();
    searched_->start(start);
}

bool ExitDistance::step(std::size_t budget) {
    if (known_) return true;
    if (!searched_) return false;
    // A search that ended in another state than Done is not stepped again.
    if (searched_->state() == GroupState::Searching) searched_->step(budget);
    return searched_->state() == GroupState::Done;
}

const PuzzleGroup* ExitDistance::group() const {
    if (known_) return known_.get();
    if (searched_ && searched_->state() == GroupState::Done) return searched_.get();
    return nullptr;
}

bool ExitDistance::ready() const {
    return group() != nullptr;
}

int ExitDistance::distance(const Board& b) const {
    const PuzzleGroup* g = group();
    if (!g) return kUnknown;
    const int d = g->distance(b);
    return d >= 0 ? d : kUnknown;
}
