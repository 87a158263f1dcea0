/*
 * Packs a board's heads into a key and unpacks it through putPiece, which regrows the tails;
 * hashOfHeadKey converts by way of a temporary Board.
 */
#include "core/head_key.h"

#include "core/shape.h"

std::uint64_t headKey(const Board& b) {
    std::uint64_t key = 0;
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (isPlayingCell(i) && isShape(b.cells[i]))
            key |= std::uint64_t{b.cells[i]} << headKeyBit(i);
    }
    return key;
}

void setFromHeadKey(Board& b, std::uint64_t key) {
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (isPlayingCell(i)) b.cells[i] = kEmpty;
    }
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (!isPlayingCell(i)) continue;
        const auto shape = static_cast<std::uint8_t>((key >> headKeyBit(i)) & 7);
        // A zero digit may belong to a tail already written from an earlier head, so that cell is
        // left alone.
        if (shape) b.putPiece(i, shape);
    }
}

std::uint64_t hashOfHeadKey(std::uint64_t key) {
    Board b;
    setFromHeadKey(b, key);
    return b.hash();
}
