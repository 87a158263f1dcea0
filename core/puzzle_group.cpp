/*
 * Finds the positions reachable from a start and the distance of each to the nearest solved one,
 * by two breadth-first passes over head keys. enter gives a new key an index shared by keys_ and
 * distances_; slots_ leads from key to index, and order_ queues the solved positions for the
 * second pass. step can stop in either pass when its budget runs out, since expanded_ and settled_
 * remember the place. Distances are answered only in the Done state.
 */
#include "core/puzzle_group.h"

#include "core/head_key.h"
#include "core/key_moves.h"
#include "core/position_check.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t kFirstSlots = std::size_t{1} << 12;
// No piece lists more than 16 moves and a position has at most 18 pieces besides its two
// empty cells; in practice two empty cells allow far fewer.
constexpr int kMaxChildren = 16 * 18;

} // namespace

GroupState PuzzleGroup::start(const Board& board) {
    keys_.clear();
    distances_.clear();
    order_.clear();
    expanded_ = 0;
    settled_ = 0;
    secondPass_ = false;
    wayOut_ = false;
    hardestKey_ = 0;
    hardestDistance_ = 0;
    permille_ = 0;
    if (!checkPosition(board).ok()) return state_ = GroupState::NotAPosition;
    // The table starts small again (a small group after a large one clears little), keeping
    // its storage for the next large one.
    slots_.assign(kFirstSlots, kFree);
    mask_ = slots_.size() - 1;
    shift_ = 64 - std::countr_zero(slots_.size());
    startKey_ = headKey(board);
    enter(startKey_);
    return state_ = GroupState::Searching;
}

std::int64_t PuzzleGroup::find(std::uint64_t key) const {
    if (slots_.empty()) return -1;
    // The loop ends because the table is at most half full, so a free slot always turns up.
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
        const std::uint32_t s = slots_[i];
        if (s == kFree) return -1;
        if (keys_[s - 1] == key) return s - 1;
    }
}

bool PuzzleGroup::enter(std::uint64_t key) {
    std::size_t i = slotOf(key);
    for (;; i = (i + 1) & mask_) {
        const std::uint32_t s = slots_[i];
        if (s == kFree) break;
        // A known key is accepted even when the group is full, so a group of exactly maxPositions_
        // positions is not refused.
        if (keys_[s - 1] == key) return true;
    }
    if (keys_.size() >= maxPositions_) return false;
    keys_.push_back(key);
    const bool solved = isSolvedKey(key);
    distances_.push_back(solved ? 0 : kUnset);
    // Stored one higher, as 0 marks a free slot: the first key has index 0 and is stored as 1.
    slots_[i] = static_cast<std::uint32_t>(keys_.size());
    if (solved) order_.push_back(static_cast<std::uint32_t>(keys_.size() - 1));
    // The 2049th key in 4096 slots makes the table double to 8192.
    if (keys_.size() * 2 > slots_.size()) growTable();
    return true;
}

void PuzzleGroup::growTable() {
    slots_.assign(slots_.size() * 2, kFree);
    mask_ = slots_.size() - 1;
    shift_ = 64 - std::countr_zero(slots_.size());
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        std::size_t i = slotOf(keys_[k]);
        while (slots_[i] != kFree) i = (i + 1) & mask_;
        slots_[i] = static_cast<std::uint32_t>(k + 1);
    }
}

GroupState PuzzleGroup::step(std::size_t budget) {
    if (state_ != GroupState::Searching) return state_;
    while (!secondPass_ && budget > 0 && expanded_ < keys_.size()) {
        const std::uint64_t key = keys_[expanded_++];
        --budget;
        // The children's slots are fetched together before any is looked at, so that their
        // cache misses overlap.
        std::uint64_t kids[kMaxChildren];
        int n = 0;
        forEachChildKey(key, [&](std::uint64_t child, int, int) {
            __builtin_prefetch(slots_.data() + slotOf(child));
            kids[n++] = child;
        });
        bool room = true;
        for (int k = 0; k < n; ++k) room = enter(kids[k]) && room;
        if (!room) {
            // Nothing of a refused group is kept but the verdict.
            keys_.clear();
            distances_.clear();
            order_.clear();
            return state_ = GroupState::TooLarge;
        }
    }
    updatePermille();
    if (!secondPass_) {
        if (expanded_ < keys_.size()) return state_;
        secondPass_ = true;
        // enter queued each solved position as it was found, so an empty queue means that none can
        // be reached.
        wayOut_ = !order_.empty();
        if (!wayOut_) {
            finish();
            return state_;
        }
        hardestKey_ = keys_[order_.front()];
        // The solved positions tie at distance 0, and the smallest key wins, as it does for the
        // greater distances below.
        for (std::uint32_t ix : order_) hardestKey_ = std::min(hardestKey_, keys_[ix]);
    }
    while (budget > 0 && settled_ < order_.size()) {
        // The queue runs in order of distance, so the first time a position is met gives its
        // shortest way. Spreading outward along the moves is right because each move can be
        // undone.
        const std::uint32_t ix = order_[settled_++];
        --budget;
        const int next = distances_[ix] + 1;
        std::uint64_t kids[kMaxChildren];
        int n = 0;
        forEachChildKey(keys_[ix], [&](std::uint64_t child, int, int) {
            __builtin_prefetch(slots_.data() + slotOf(child));
            kids[n++] = child;
        });
        std::size_t found[kMaxChildren];
        for (int k = 0; k < n; ++k) {
            // Never -1 here, because the first pass entered the children of every position it
            // expanded.
            found[k] = static_cast<std::size_t>(find(kids[k]));
            __builtin_prefetch(distances_.data() + found[k]);
        }
        for (int k = 0; k < n; ++k) {
            const std::uint64_t child = kids[k];
            const std::size_t j = found[k];
            if (distances_[j] != kUnset) continue;
            // Stops one short of kUnset, so that a settled position cannot pass for an unreached
            // one.
            distances_[j] = static_cast<std::uint16_t>(std::min(next, int{kUnset} - 1));
            order_.push_back(static_cast<std::uint32_t>(j));
            if (next > hardestDistance_ || (next == hardestDistance_ && child < hardestKey_)) {
                hardestDistance_ = next;
                hardestKey_ = child;
            }
        }
    }
    updatePermille();
    if (settled_ == order_.size()) finish();
    return state_;
}

void PuzzleGroup::finish() {
    if (!wayOut_) {
        hardestKey_ = startKey_;
        hardestDistance_ = 0;
    }
    state_ = GroupState::Done;
}

GroupState PuzzleGroup::run() {
    // A budget of maxPositions_ covers one whole pass, so two rounds are enough.
    while (step(maxPositions_) == GroupState::Searching) {
    }
    return state_;
}

GroupProgress PuzzleGroup::progress() const {
    return {keys_.size(), settled_, expanded_ + settled_,
            state_ == GroupState::Done ? 1000 : permille_};
}

void PuzzleGroup::updatePermille() {
    if (keys_.empty()) return;
    // The first pass's share can fall as it finds more positions; what is shown never does.
    const int now = secondPass_ ? 500 + static_cast<int>(499 * settled_ / keys_.size())
                                : static_cast<int>(499 * expanded_ / keys_.size());
    // With 100 of 200 positions expanded the value is 249; if 110 of 400 would then give 137, it
    // stays at 249.
    permille_ = std::max(permille_, now);
}

int PuzzleGroup::distanceOfKey(std::uint64_t key) const {
    // After a refusal the table still holds entries for keys that were dropped, and an unfinished
    // search has unset distances, so find must wait for Done.
    if (state_ != GroupState::Done) return kNotInGroup;
    const std::int64_t ix = find(key);
    if (ix < 0) return kNotInGroup;
    const std::uint16_t d = distances_[static_cast<std::size_t>(ix)];
    return d == kUnset ? kNoWayOut : d;
}

int PuzzleGroup::distance(const Board& b) const {
    if (!checkPosition(b).ok()) return kNotInGroup;
    return distanceOfKey(headKey(b));
}

int PuzzleGroup::startDistance() const {
    return distanceOfKey(startKey_);
}

Board PuzzleGroup::hardestStart() const {
    Board b;
    setFromHeadKey(b, hardestKey_);
    return b;
}

Move PuzzleGroup::bestMove(const Board& b) const {
    const int d = distance(b);
    // Covers solved (0), no way out (-1) and not in the group (-2).
    if (d <= 0) return {0, 0};
    MoveList moves;
    b.genMoves(moves);
    for (const Move& mv : moves) {
        Board next = b;
        next.doMove(mv);
        // From a position at distance 7, the first move that lands on one at distance 6 is
        // returned.
        if (distanceOfKey(headKey(next)) == d - 1) return mv;
    }
    return {0, 0};
}

std::size_t PuzzleGroup::memoryBytes() const {
    // Counts capacity rather than size, since start keeps the storage of earlier searches.
    return keys_.capacity() * sizeof(std::uint64_t) + slots_.capacity() * sizeof(std::uint32_t) +
           distances_.capacity() * sizeof(std::uint16_t) +
           order_.capacity() * sizeof(std::uint32_t);
}

std::size_t PuzzleGroup::largestGroupBytes() {
    // The table doubles to stay at most half full; so do the vectors.
    const std::size_t n = std::bit_ceil(kMaxGroupPositions);
    // Each position takes 8 + 2 + 4 bytes in the vectors and two slots of 4 bytes in the table: 22
    // times 262144 is 5767168 bytes, or 5.5 MB.
    const std::size_t slots = 2 * n;
    return n * (sizeof(std::uint64_t) + sizeof(std::uint16_t) + sizeof(std::uint32_t)) +
           slots * sizeof(std::uint32_t);
}
