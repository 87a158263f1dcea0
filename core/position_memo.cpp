/*
 * Empties, sizes and rebuilds the hash table from position keys to depths, keeping the slot count
 * a power of two and at least twice the entries asked for.
 */
#include "core/position_memo.h"

#include <algorithm>
#include <bit>

void PositionMemo::clear() {
    // With 4096 slots, up to 511 written ones are freed singly. Old depths may stay, since a free
    // key hides them.
    if (touched_.size() * 8 < keys_.size()) {
        for (std::uint32_t slot : touched_) keys_[slot] = kFree;
    } else {
        std::fill(keys_.begin(), keys_.end(), kFree);
    }
    touched_.clear();
    size_ = 0;
}

void PositionMemo::reserve(std::size_t n) {
    std::size_t slots = std::bit_ceil(std::max<std::size_t>(n * 2, 16));
    if (slots > keys_.size()) rehash(slots);
}

void PositionMemo::rehash(std::size_t slots) {
    // These two start as the new arrays; the swap turns them into the old ones.
    std::vector<std::uint64_t> oldKeys(slots, kFree);
    std::vector<int> oldDepths(slots, 0);
    oldKeys.swap(keys_);
    oldDepths.swap(depths_);
    mask_ = slots - 1;
    shift_ = 64 - std::countr_zero(slots);
    size_ = 0;
    touched_.clear();
    touched_.reserve(slots / 2);
    for (std::size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldKeys[i] != kFree) insert(oldKeys[i], oldDepths[i]);
    }
}
