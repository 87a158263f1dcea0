#pragma once

#include "core/shape.h"

#include <cstdint>

// The move rules once more, as bit masks over the cell indexes (bit i is index i), for the
// solver's inner loop: with the heads of each shape and the empty cells as masks, a handful
// of shifts and ands finds every piece that can make a move of one kind, for all pieces at
// once. Border cells are never empty, so no shift can carry a piece across an edge.

namespace move_masks_detail {

struct Footprints {
    std::uint32_t cells[8][32] = {};
    constexpr Footprints() {
        for (int s = 1; s <= 7; ++s) {
            for (int pos = 0; pos < 32; ++pos) {
                const ShapeTail& tail = kShapeTails[s];
                std::uint32_t mask = 1u << pos;
                for (int k = 0; k < tail.count; ++k) {
                    const int t = pos + tail.offsets[k];
                    if (t < 32) mask |= 1u << t;
                }
                cells[s][pos] = mask;
            }
        }
    }
};

inline constexpr Footprints kFootprints{};

} // namespace move_masks_detail

// The cells a piece of this shape covers with its head at a playing cell pos.
constexpr std::uint32_t footprint(std::uint8_t shape, int pos) {
    return move_masks_detail::kFootprints.cells[shape & 7][pos & 31];
}

// A position as masks: heads[s - 1] holds the heads of shape s.
struct MoveMasks {
    std::uint32_t empties;
    std::uint32_t heads[7];
};

// Calls emit(heads, offset) once for each head offset a move can have, with the heads whose
// piece can move by it (possibly none). Each piece has at most one move per offset: a small
// square reaching a corner cell by either of two paths lists it once.
template <class Emit>
[[gnu::always_inline]] inline void forEachMoveKind(const MoveMasks& m, Emit&& emit) {
    const std::uint32_t e = m.empties;
    // Bit h of free(o) is set when the cell at h + o is empty.
    auto free = [e](int o) { return o > 0 ? e >> o : e << -o; };
    const std::uint32_t girl = m.heads[0], lying = m.heads[1], standing = m.heads[2];
    const std::uint32_t square = m.heads[3], ell = m.heads[4], mirrored = m.heads[5];
    const std::uint32_t tall = m.heads[6];
    const std::uint32_t up = free(-5), left = free(-1), right = free(1), down = free(5);

    const std::uint32_t narrowUp = (standing | square | tall) & up;
    emit(narrowUp | ((girl | lying | mirrored) & up & free(-4)) | (ell & up & right), -5);
    emit(narrowUp & free(-10), -10);
    const std::uint32_t lyingLeft = (lying | square) & left;
    emit(lyingLeft | ((girl | standing | ell) & left & free(4)) | (mirrored & left & down) |
             (tall & left & free(4) & free(9)),
         -1);
    emit(lyingLeft & free(-2), -2);
    const std::uint32_t wideRight = lying & free(2);
    emit((square & right) | wideRight | ((girl | mirrored) & free(2) & free(7)) |
             (standing & right & free(6)) | (ell & right & free(7)) |
             (tall & right & free(6) & free(11)),
         1);
    emit((wideRight & free(3)) | (square & right & free(2)), 2);
    emit((square & down) | (standing & free(10)) | (tall & free(15)) |
             ((girl | ell) & free(10) & free(11)) | (lying & down & free(6)) |
             (mirrored & down & free(11)),
         5);
    emit((square & down & free(10)) | (standing & free(10) & free(15)) |
             (tall & free(15) & free(20)),
         10);
    emit(square & free(-6) & (up | left), -6);
    emit(square & free(-4) & (up | right), -4);
    emit(square & free(4) & (left | down), 4);
    emit(square & free(6) & (right | down), 6);
}
