#include "core/puzzle_group.h"

#include "core/head_key.h"
#include "core/key_moves.h"
#include "core/position_check.h"

#include <algorithm>
#include <bit>

namespace {

// The table's first size: a small group (the generator searches many) stays in a few cache
// lines; a large one doubles it within the storage, which is kept for larger groups.
constexpr std::size_t kFirstSlots = std::size_t{1} << 12;
// No piece lists more than 16 moves and a position has at most 18 pieces besides its two
// empty cells; in practice two empty cells allow far fewer.
constexpr int kMaxChildren = 16 * 18;
// A new storage is made ready in slices this long, each a step of its own.
constexpr std::chrono::microseconds kPrepareSlice{2000};

struct KeyBits {
    int bit[kCellCount] = {};
    constexpr KeyBits() {
        for (int i = kFirstCell; i <= kLastCell; ++i) bit[i] = headKeyBit(i);
    }
};
inline constexpr KeyBits kKeyBits{};

// A move of the position being expanded: the key it leads to and what changes in the masks.
struct Kid {
    std::uint64_t key;
    std::uint8_t from;
    std::uint8_t to;
    std::uint8_t shape;
    bool back;
};

MoveMasks masksAfter(const MoveMasks& parent, const Kid& kid) {
    MoveMasks m = parent;
    m.heads[kid.shape - 1] ^= (1u << kid.from) | (1u << kid.to);
    m.empties = (m.empties | footprint(kid.shape, kid.from)) & ~footprint(kid.shape, kid.to);
    return m;
}

} // namespace

PuzzleGroup::PuzzleGroup(const PuzzleGroup& other) : maxPositions_(other.maxPositions_) {
    copyFrom(other);
}

PuzzleGroup& PuzzleGroup::operator=(const PuzzleGroup& other) {
    if (this != &other) {
        maxPositions_ = other.maxPositions_;
        copyFrom(other);
    }
    return *this;
}

PuzzleGroup::PuzzleGroup(PuzzleGroup&& other) noexcept {
    *this = std::move(other);
}

PuzzleGroup& PuzzleGroup::operator=(PuzzleGroup&& other) noexcept {
    if (this == &other) return *this;
    GroupStorage::giveBack(std::move(storage_));
    maxPositions_ = other.maxPositions_;
    state_ = other.state_;
    startKey_ = other.startKey_;
    storage_ = std::move(other.storage_);
    copySearchState(other);
    other.state_ = GroupState::Idle;
    other.begun_ = false;
    return *this;
}

PuzzleGroup::~PuzzleGroup() {
    GroupStorage::giveBack(std::move(storage_));
}

void PuzzleGroup::copySearchState(const PuzzleGroup& other) {
    begun_ = other.begun_;
    mask_ = other.mask_;
    shift_ = other.shift_;
    windowBase_ = other.windowBase_;
    expanded_ = other.expanded_;
    settled_ = other.settled_;
    secondPass_ = other.secondPass_;
    wayOut_ = other.wayOut_;
    hardestKey_ = other.hardestKey_;
    hardestDistance_ = other.hardestDistance_;
    permille_ = other.permille_;
}

void PuzzleGroup::copyFrom(const PuzzleGroup& other) {
    state_ = other.state_;
    startKey_ = other.startKey_;
    copySearchState(other);
    if (!other.storage_) return;
    if (!storage_ || storage_->maxPositions < maxPositions_) {
        GroupStorage::giveBack(std::move(storage_));
        storage_ = GroupStorage::take(maxPositions_);
    }
    if (!begun_) return;
    GroupStorage& to = *storage_;
    const GroupStorage& from = *other.storage_;
    to.keys.assign(from.keys);
    to.distances.assign(from.distances);
    if (state_ == GroupState::Searching) {
        to.reserveSearchLists();
        to.order.assign(from.order);
        to.firstEdge.assign(from.firstEdge);
        to.edges.assign(from.edges);
        to.window.assign(from.window);
    } else {
        to.releaseSearchLists();
    }
    std::fill_n(to.slots.data(), to.slotsDirty, kFree);
    std::copy_n(from.slots.data(), mask_ + 1, to.slots.data());
    to.slots.noteWritten(mask_ + 1);
    to.slotsDirty = std::max(to.slotsDirty, mask_ + 1);
}

GroupState PuzzleGroup::start(const Board& board) {
    begun_ = false;
    expanded_ = 0;
    settled_ = 0;
    windowBase_ = 0;
    secondPass_ = false;
    wayOut_ = false;
    hardestKey_ = 0;
    hardestDistance_ = 0;
    permille_ = 0;
    if (!checkPosition(board).ok()) return state_ = GroupState::NotAPosition;
    if (!storage_) storage_ = GroupStorage::take(maxPositions_);
    startKey_ = headKey(board);
    state_ = GroupState::Searching;
    begin();
    return state_;
}

void PuzzleGroup::begin() {
    GroupStorage& st = *storage_;
    st.reserveSearchLists();
    st.keys.clear();
    st.distances.clear();
    st.order.clear();
    st.firstEdge.clear();
    st.edges.clear();
    st.window.clear();
    begun_ = true;
    useSlots(std::min(kFirstSlots, st.slots.capacity()));
    bool fresh = false;
    if (enter(startKey_, fresh) < 0) {
        refuse();
        return;
    }
    st.window.push_back({masksOfHeadKey(startKey_), 0});
}

void PuzzleGroup::useSlots(std::size_t count) {
    GroupStorage& st = *storage_;
    std::fill_n(st.slots.data(), std::max(count, st.slotsDirty), kFree);
    st.slots.noteWritten(std::max(count, st.slotsDirty));
    st.slotsDirty = count;
    mask_ = count - 1;
    shift_ = 64 - std::countr_zero(count);
    std::uint32_t* slots = st.slots.data();
    for (std::size_t k = 0; k < st.keys.size(); ++k) {
        std::size_t i = slotOf(st.keys[k]);
        while (slots[i] != kFree) i = (i + 1) & mask_;
        slots[i] = static_cast<std::uint32_t>(k + 1);
    }
}

std::int64_t PuzzleGroup::find(std::uint64_t key) const {
    if (!begun_) return -1;
    const GroupStorage& st = *storage_;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
        const std::uint32_t s = st.slots[i];
        if (s == kFree) return -1;
        if (st.keys[s - 1] == key) return s - 1;
    }
}

[[gnu::always_inline]] inline std::int64_t PuzzleGroup::enter(std::uint64_t key, bool& fresh) {
    fresh = false;
    GroupStorage& st = *storage_;
    std::size_t i = slotOf(key);
    for (;; i = (i + 1) & mask_) {
        const std::uint32_t s = st.slots[i];
        if (s == kFree) break;
        if (st.keys[s - 1] == key) return s - 1;
    }
    if (st.keys.size() >= maxPositions_) return -1;
    const auto ix = static_cast<std::uint32_t>(st.keys.size());
    st.keys.push_back(key);
    fresh = true;
    const bool solved = isSolvedKey(key);
    st.distances.push_back(solved ? 0 : kUnset);
    st.slots[i] = ix + 1;
    if (solved) st.order.push_back(ix);
    if (st.keys.size() * 2 > mask_ + 1) useSlots(2 * (mask_ + 1));
    return ix;
}

void PuzzleGroup::refuse() {
    // Nothing of a refused group is kept but the verdict.
    storage_->keys.clear();
    begun_ = false;
    state_ = GroupState::TooLarge;
}

bool PuzzleGroup::expand(std::size_t ix) {
    GroupStorage& st = *storage_;
    const std::uint32_t* slots = st.slots.data();
    const std::uint64_t key = st.keys[ix];
    const GroupStorage::Pending pending = st.window[ix - windowBase_];
    const std::uint64_t back = st.keys[pending.parent];
    // Every move is listed first, prefetching its slot; then the slots are read, prefetching
    // the key each names; only then is each entered, so that the cache misses overlap.
    Kid kids[kMaxChildren];
    int n = 0;
    forEachMoveKind(pending.masks, [&](std::uint32_t heads, int offset) {
        for (; heads; heads &= heads - 1) {
            const int from = std::countr_zero(heads);
            const int to = from + offset;
            const int fromBit = kKeyBits.bit[from];
            const std::uint64_t shape = (key >> fromBit) & 7;
            Kid& kid = kids[n++];
            kid.key = key ^ (shape << fromBit) ^ (shape << kKeyBits.bit[to]);
            kid.from = static_cast<std::uint8_t>(from);
            kid.to = static_cast<std::uint8_t>(to);
            kid.shape = static_cast<std::uint8_t>(shape);
            // The move back to the parent needs no look-up.
            kid.back = kid.key == back;
            __builtin_prefetch(slots + slotOf(kid.key));
        }
    });
    for (int k = 0; k < n; ++k) {
        const std::uint32_t s = slots[slotOf(kids[k].key)];
        if (s != kFree) __builtin_prefetch(st.keys.data() + (s - 1));
    }
    st.firstEdge.push_back(static_cast<std::uint32_t>(st.edges.size()));
    for (int k = 0; k < n; ++k) {
        if (kids[k].back) {
            st.edges.push_back(pending.parent);
            continue;
        }
        bool fresh = false;
        const std::int64_t j = enter(kids[k].key, fresh);
        if (j < 0) return false;
        if (fresh)
            st.window.push_back(
                {masksAfter(pending.masks, kids[k]), static_cast<std::uint32_t>(ix)});
        st.edges.push_back(static_cast<std::uint32_t>(j));
    }
    return true;
}

bool PuzzleGroup::firstPass(std::size_t& budget) {
    GroupStorage& st = *storage_;
    while (budget > 0 && expanded_ < st.keys.size()) {
        // The entries of expanded positions are dropped now and then; what stays is at most
        // as long as what goes.
        const std::size_t done = expanded_ - windowBase_;
        if (done >= 4096 && 2 * done >= st.window.size()) {
            st.window.dropFront(done);
            windowBase_ = expanded_;
        }
        --budget;
        if (!expand(expanded_++)) {
            refuse();
            return false;
        }
    }
    return true;
}

void PuzzleGroup::secondPass(std::size_t budget) {
    GroupStorage& st = *storage_;
    const std::uint32_t* firstEdge = st.firstEdge.data();
    const std::uint32_t* edges = st.edges.data();
    std::uint16_t* distances = st.distances.data();
    // Positions are settled in the order of their distance, so the hardest ones are the last
    // settled (see finish). The edges of a position a few ahead are fetched early.
    constexpr std::size_t kAhead = 8;
    for (std::size_t left = budget; left > 0 && settled_ < st.order.size(); --left) {
        if (settled_ + kAhead < st.order.size()) {
            const std::uint32_t ahead = st.order[settled_ + kAhead];
            __builtin_prefetch(edges + firstEdge[ahead]);
        }
        const std::uint32_t ix = st.order[settled_++];
        const auto next = static_cast<std::uint16_t>(std::min(distances[ix] + 1, int{kUnset} - 1));
        for (std::uint32_t e = firstEdge[ix]; e < firstEdge[ix + 1]; ++e) {
            const std::uint32_t j = edges[e];
            if (distances[j] != kUnset) continue;
            distances[j] = next;
            st.order.push_back(j);
        }
    }
}

GroupState PuzzleGroup::step(std::size_t budget) {
    if (state_ != GroupState::Searching) return state_;
    GroupStorage& st = *storage_;
    // A new storage is touched ahead of the search, a slice of time a step, the table first,
    // so that the search itself seldom meets a fresh page. The search goes on regardless, so
    // that how many steps it takes never depends on the machine.
    if (!st.ready()) st.prepare(kPrepareSlice);
    if (!secondPass_) {
        if (!firstPass(budget)) return state_;
        updatePermille();
        if (expanded_ < st.keys.size()) return state_;
        st.firstEdge.push_back(static_cast<std::uint32_t>(st.edges.size()));
        secondPass_ = true;
        wayOut_ = !st.order.empty();
        if (!wayOut_) {
            finish();
            return state_;
        }
    }
    secondPass(budget);
    updatePermille();
    if (settled_ == st.order.size()) finish();
    return state_;
}

void PuzzleGroup::finish() {
    hardestKey_ = startKey_;
    hardestDistance_ = 0;
    if (wayOut_) {
        // The farthest positions end the second pass's queue; of them, the smallest key.
        const GroupStorage& st = *storage_;
        hardestDistance_ = st.distances[st.order.back()];
        hardestKey_ = ~std::uint64_t{0};
        for (std::size_t k = st.order.size();
             k > 0 && st.distances[st.order[k - 1]] == hardestDistance_; --k)
            hardestKey_ = std::min(hardestKey_, st.keys[st.order[k - 1]]);
    }
    storage_->releaseSearchLists();
    state_ = GroupState::Done;
}

GroupState PuzzleGroup::run() {
    // A budget of maxPositions_ covers one whole pass, so two rounds are enough.
    while (step(maxPositions_) == GroupState::Searching) {
    }
    return state_;
}

GroupProgress PuzzleGroup::progress() const {
    return {size(), settled_, expanded_ + settled_, state_ == GroupState::Done ? 1000 : permille_};
}

void PuzzleGroup::updatePermille() {
    const std::size_t n = size();
    if (n == 0) return;
    // The first pass's share can fall as it finds more positions; what is shown never does.
    const int now = secondPass_ ? 500 + static_cast<int>(499 * settled_ / n)
                                : static_cast<int>(499 * expanded_ / n);
    permille_ = std::max(permille_, now);
}

int PuzzleGroup::distanceOfKey(std::uint64_t key) const {
    if (state_ != GroupState::Done) return kNotInGroup;
    const std::int64_t ix = find(key);
    if (ix < 0) return kNotInGroup;
    const std::uint16_t d = storage_->distances[static_cast<std::size_t>(ix)];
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
    return storage_ ? storage_->bytes() : 0;
}

std::size_t PuzzleGroup::largestGroupBytes() {
    return GroupStorage::bytesFor(kMaxGroupPositions);
}
