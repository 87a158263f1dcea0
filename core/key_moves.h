#pragma once

#include "core/head_key.h"
#include "core/move_masks.h"

#include <bit>
#include <cstdint>

// The moves of a position held as a head key, without building a board: the masks come from
// the key's digits, and each move's key is two digit writes away. For searches that keep
// nothing but keys per position.

namespace key_moves_detail {

struct CellTables {
    int bit[kCellCount] = {};
    std::uint32_t playing = 0;
    constexpr CellTables() {
        for (int i = kFirstCell; i <= kLastCell; ++i) {
            bit[i] = headKeyBit(i);
            if (isPlayingCell(i)) playing |= 1u << i;
        }
    }
};
inline constexpr CellTables kCells{};

} // namespace key_moves_detail

// The masks of a well-formed position's head key.
inline MoveMasks masksOfHeadKey(std::uint64_t key) {
    MoveMasks m{0, {}};
    std::uint32_t covered = 0;
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        const auto shape = static_cast<std::uint8_t>((key >> key_moves_detail::kCells.bit[i]) & 7);
        if (shape == 0 || !isPlayingCell(i)) continue;
        m.heads[shape - 1] |= 1u << i;
        covered |= footprint(shape, i);
    }
    m.empties = key_moves_detail::kCells.playing & ~covered;
    return m;
}

// Whether the girl's head is on the exit cell.
constexpr bool isSolvedKey(std::uint64_t key) {
    return ((key >> headKeyBit(kExitHead)) & 7) == kGirl;
}

// Calls f(childKey, from, to) for every move of the position, in the order of the move kinds
// (not the order genMoves lists them in).
template <class F> inline void forEachChildKey(std::uint64_t key, F&& f) {
    forEachMoveKind(masksOfHeadKey(key), [&](std::uint32_t heads, int offset) {
        for (; heads; heads &= heads - 1) {
            const int from = std::countr_zero(heads);
            const int to = from + offset;
            const int fromBit = key_moves_detail::kCells.bit[from];
            const std::uint64_t shape = (key >> fromBit) & 7;
            f(key ^ (shape << fromBit) ^ (shape << key_moves_detail::kCells.bit[to]), from, to);
        }
    });
}
