/*
 * Tests whether the playing cells of a board form a position and names the first fault found.
 * checkPosition lets each head claim its tail cells in one pass and looks for unclaimed tails in a
 * second; girls and empty cells are counted only once the pieces are known to be whole. A board
 * whose playing cells are all empty therefore ends in NoGirl.
 */
#include "core/position_check.h"

#include "core/shape.h"

namespace {

// The square is a single cell, so it can have no tail and a tail code for it is refused.
bool isTailCode(std::uint8_t code) {
    return (code & 0xF0) == kTailBit && isShape(code & 0x0F) && code != (kTailBit | kSquare);
}

} // namespace

int girlCount(const Board& b) {
    int n = 0;
    for (int i = kFirstCell; i <= kLastCell; ++i) n += isPlayingCell(i) && b.cells[i] == kGirl;
    return n;
}

int emptyCount(const Board& b) {
    int n = 0;
    for (int i = kFirstCell; i <= kLastCell; ++i) n += isPlayingCell(i) && b.cells[i] == kEmpty;
    return n;
}

PositionCheck checkPosition(const Board& b) {
    bool owned[kCellCount] = {};
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (!isPlayingCell(i)) continue;
        const std::uint8_t code = b.cells[i];
        if (code == kEmpty || isTailCode(code)) continue;
        if (!isShape(code)) return {PositionFault::BadCode, 0, i};
        // A tail already owned by an earlier piece means two pieces overlap.
        const ShapeTail& tail = kShapeTails[code];
        for (int k = 0; k < tail.count; ++k) {
            const int t = i + tail.offsets[k];
            if (t >= kCellCount || !isPlayingCell(t) || b.cells[t] != (kTailBit | code) || owned[t])
                return {PositionFault::BrokenPiece, 0, i};
            owned[t] = true;
        }
        owned[i] = true;
    }
    // This waits for the first pass to end, because a tail is stray only if no head at all has
    // claimed it.
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (isPlayingCell(i) && isTailCode(b.cells[i]) && !owned[i])
            return {PositionFault::StrayCell, 0, i};
    }
    const int girls = girlCount(b);
    if (girls == 0) return {PositionFault::NoGirl, 0, 0};
    if (girls > 1) return {PositionFault::SeveralGirls, girls, 0};
    const int empty = emptyCount(b);
    if (empty != 2) return {PositionFault::EmptyCells, empty, 0};
    return {};
}
