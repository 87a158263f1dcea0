/*
 * Sizes, empties and grows the hash table behind the memo. Growth happens at once through reserve
 * and rehash, or in slices through prepare; both end in adopt, which swaps the new arrays in and
 * enters the old entries again.
 */
#include "core/position_memo.h"

#include <algorithm>
#include <bit>

void PositionMemo::clear() {
    // Freeing slots one by one pays only while under an eighth were written. Depths may stay
    // stale, since a lookup reads one only after its key matches.
    if (touched_.size() * 8 < keys_.size()) {
        for (std::uint32_t slot : touched_) keys_[slot] = kFree;
    } else {
        std::fill(keys_.begin(), keys_.end(), kFree);
    }
    touched_.clear();
    size_ = 0;
}

void PositionMemo::reserve(std::size_t n) {
    // At most half full, so probing always meets a free slot: n = 100 gives 256 slots, mask 255
    // and shift 56.
    std::size_t slots = std::bit_ceil(std::max<std::size_t>(n * 2, 16));
    if (slots > keys_.size()) rehash(slots);
}

void PositionMemo::rehash(std::size_t slots) {
    std::vector<std::uint64_t> keys(slots, kFree);
    std::vector<int> depths(slots, 0);
    touched_.reserve(slots / 2);
    adopt(keys, depths);
}

void PositionMemo::adopt(std::vector<std::uint64_t>& keys, std::vector<int>& depths) {
    const std::size_t slots = keys.size();
    keys.swap(keys_);
    depths.swap(depths_);
    mask_ = slots - 1;
    shift_ = 64 - std::countr_zero(slots);
    size_ = 0;
    touched_.clear();
    // After the swap, keys and depths hold the old table.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != kFree) insert(keys[i], depths[i]);
    }
}

bool PositionMemo::prepare(std::size_t n, std::size_t bytes) {
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(n * 2, 16));
    if (slots <= keys_.size()) return true;
    if (nextKeys_.capacity() < slots) {
        nextKeys_ = {};
        nextDepths_ = {};
        nextKeys_.reserve(slots);
        nextDepths_.reserve(slots);
        nextTouched_.reserve(slots / 2);
    }
    // The new pages are written here, a slice at a time: the keys free, the depths and the
    // list of touched slots with anything.
    constexpr std::size_t kPerSlot = sizeof(std::uint64_t) + sizeof(int);
    const std::size_t more = std::max<std::size_t>(bytes / kPerSlot, 1);
    nextKeys_.resize(std::min(slots, nextKeys_.size() + more), kFree);
    nextDepths_.resize(nextKeys_.size(), 0);
    if (nextTouched_.size() < slots / 2)
        nextTouched_.resize(std::min(slots / 2, nextTouched_.size() + more / 2), 0);
    if (nextKeys_.size() < slots || nextTouched_.size() < slots / 2) return false;
    nextTouched_.clear();
    // Hands touched_ the storage already written; adopt rebuilds its contents.
    nextTouched_.swap(touched_);
    adopt(nextKeys_, nextDepths_);
    nextKeys_ = {};
    nextDepths_ = {};
    nextTouched_ = {};
    return true;
}
