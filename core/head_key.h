#pragma once

#include "core/board.h"

#include <cstdint>

// A position as one shape digit per playing cell at a fixed place: the head's shape where a
// piece starts, 0 for tails and empty cells. Tails follow from the heads, so the key holds
// the whole position; and because a digit never changes place, a move changes the key by two
// digit writes, where the position hash shifts every digit between the piece's old and new
// cells.

// The bit at which index i's digit starts: 3 x its number among the 20 playing cells.
constexpr int headKeyBit(int index) {
    const int k = index - kFirstCell;
    return 3 * (k - k / 5);
}

std::uint64_t headKey(const Board& b);

// Rebuilds the playing cells from a head key; the border stays.
void setFromHeadKey(Board& b, std::uint64_t key);

// The position hash of the position a head key holds.
std::uint64_t hashOfHeadKey(std::uint64_t key);
