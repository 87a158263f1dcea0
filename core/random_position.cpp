/*
 * Draws the girl's place, marks two empty cells, fills the remaining ones with weighted shapes and
 * last turns the marks back to empty, all on one local board.
 */
#include "core/random_position.h"

#include "core/shape.h"

namespace {

// Marks the two cells chosen to stay empty while the others are filled.
constexpr std::uint8_t kKeptEmpty = 0xEE;

int playingCell(int k) {
    return kFirstCell + 5 * (k / 4) + k % 4;
}

// The k-th cell (in reading order) that is empty, for k below the number of empty cells.
int nthEmpty(const Board& b, std::uint32_t k) {
    for (int c = 0; c < 20; ++c) {
        const int i = playingCell(c);
        // k drops only at an empty cell, since elsewhere the left test already fails: k = 2 passes
        // two empties and returns the third.
        if (b.cells[i] == kEmpty && k-- == 0) return i;
    }
    return -1;
}

int countEmpty(const Board& b) {
    int n = 0;
    for (int c = 0; c < 20; ++c) n += b.cells[playingCell(c)] == kEmpty;
    return n;
}

} // namespace

Board randomPosition(SplitMix64& random, const ShapeWeights& weights) {
    Board b;
    b.setFromHash(0, 0);
    int girlHeads[20];
    int nHeads = 0;
    for (int c = 0; c < 20; ++c) {
        if (b.canPutPieace(playingCell(c), kGirl)) girlHeads[nHeads++] = playingCell(c);
    }
    b.putPiece(girlHeads[random.below(static_cast<std::uint32_t>(nHeads))], kGirl);
    for (int e = 0; e < 2; ++e) {
        const int i = nthEmpty(b, random.below(static_cast<std::uint32_t>(countEmpty(b))));
        // The mark differs from kEmpty, so the second draw cannot take the same cell.
        b.cells[i] = kKeptEmpty;
    }
    for (int c = 0; c < 20; ++c) {
        const int i = playingCell(c);
        if (b.cells[i] != kEmpty) continue;
        int total = 0;
        int fits[8] = {};
        for (std::uint8_t s = 2; s <= 7; ++s) {
            if (b.canPutPieace(i, s)) fits[s] = weights.weight[s] > 0 ? weights.weight[s] : 0;
            total += fits[s];
        }
        // Stays the choice when no shape that fits has a positive weight.
        std::uint8_t shape = kSquare;
        if (total > 0) {
            int pick = static_cast<int>(random.below(static_cast<std::uint32_t>(total)));
            for (std::uint8_t s = 2; s <= 7; ++s) {
                // Each weight is a stretch of the range: with fits of 1, 0 and 3 for shapes 2, 3
                // and 4, a pick of 2 becomes 1 after shape 2 and lands on shape 4.
                if (pick < fits[s]) {
                    shape = s;
                    break;
                }
                pick -= fits[s];
            }
        }
        b.putPiece(i, shape);
    }
    for (int c = 0; c < 20; ++c) {
        if (b.cells[playingCell(c)] == kKeptEmpty) b.cells[playingCell(c)] = kEmpty;
    }
    return b;
}
