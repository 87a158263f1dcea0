/*
 * Builds, packs, unpacks and checks puzzle positions on one bordered cell array. A piece is a head
 * cell holding its shape plus tail cells holding that shape with the tail bit, and scans in index
 * order meet the head first. The constructor lays the border, which both setFromHash overloads
 * keep while refilling the playing cells. putPiece overwrites whatever it covers, so canPutPieace
 * has to be asked first.
 */
#include "core/board.h"

#include "core/shape.h"

#include <cstring>

namespace {

constexpr std::uint8_t kDefaultCells[20] = {
    0x03, 0x01, 0x11, 0x03, 0x13, 0x11, 0x11, 0x13, 0x03, 0x02,
    0x12, 0x03, 0x13, 0x04, 0x04, 0x13, 0x04, 0x00, 0x00, 0x04,
};

// Tail writes are bounded by the array so that a piece placed against the bottom edge can
// never write past the board, whatever a caller hands in.
void writeTails(std::uint8_t* cells, int pos, std::uint8_t shape, std::uint8_t value) {
    const ShapeTail& tail = kShapeTails[shape];
    for (int k = 0; k < tail.count; ++k) {
        int t = pos + tail.offsets[k];
        if (t < kCellCount) cells[t] = value;
    }
}

} // namespace

Board::Board() {
    std::memset(cells, kBorder, sizeof cells);
    // Four cells fill a row and the fifth stays border: k = 7 goes to 6 + 5 + 3 = 14, k = 8 to 16.
    for (int k = 0; k < 20; ++k) cells[kFirstCell + 5 * (k / 4) + k % 4] = kDefaultCells[k];
}

int Board::nPiece() const {
    int n = 0;
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        // The border value 0xFF includes the tail bit, so it drops out too. Empty cells do count:
        // the default board gives 10 pieces + 2 empties = 12.
        if (!(cells[i] & kTailBit)) ++n;
    }
    return n;
}

std::uint64_t Board::hash() const {
    std::uint64_t h = 0;
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        // One octal digit per head or empty cell, so at most 60 bits. Leading zeros vanish, which
        // is why decoding needs nPiece() as well.
        if (!(cells[i] & kTailBit)) h = h * 8 + cells[i];
    }
    return h;
}

void Board::setFromHash(int nDigits, std::uint64_t hash) {
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (isPlayingCell(i)) cells[i] = kEmpty;
    }
    if (nDigits <= 0) return;
    int k = 0;
    for (int i = kFirstCell; i <= kLastCell && k < nDigits; ++i) {
        if (cells[i] != kEmpty) continue;
        // The first digit is the highest. For the default board, octal 313323444004 with 12
        // digits, the first shift is 33; 3 goes to cell 6, 1 to cell 7, and the next 3 to cell 9,
        // because a tail fills cell 8.
        auto digit = static_cast<std::uint8_t>((hash >> (3 * (nDigits - 1 - k))) & 7);
        ++k;
        cells[i] = digit;
        if (isShape(digit)) {
            const ShapeTail& tail = kShapeTails[digit];
            for (int j = 0; j < tail.count; ++j) {
                int t = i + tail.offsets[j];
                // Only empty cells take a tail, so a hash from another digit count cannot
                // overwrite the border.
                if (t < kCellCount && cells[t] == kEmpty)
                    cells[t] = static_cast<std::uint8_t>(kTailBit | digit);
            }
        }
    }
}

bool Board::setFromHash(const std::vector<std::uint8_t>& codes) {
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (isPlayingCell(i)) cells[i] = kEmpty;
    }
    std::size_t k = 0;
    for (int i = kFirstCell; i <= kLastCell && k < codes.size(); ++i) {
        if (cells[i] != kEmpty) continue;
        std::uint8_t code = codes[k++];
        // On failure the pieces placed so far stay on the board.
        if (!canPutPieace(i, code)) return false;
        putPiece(i, code);
    }
    return true;
}

bool Board::canPutPieace(int pos, std::uint8_t code) const {
    if (pos < 0 || pos >= kCellCount || cells[pos] != kEmpty) return false;
    if (!isShape(code)) return true;
    // Nearer cells first: a border cell stops the test before a farther index is read.
    const ShapeTail& tail = kShapeTails[code];
    for (int k = 0; k < tail.count; ++k) {
        int t = pos + tail.offsets[k];
        if (t >= kCellCount || cells[t] != kEmpty) return false;
    }
    return true;
}

void Board::putPiece(int pos, std::uint8_t code) {
    if (pos < 0 || pos >= kCellCount) return;
    cells[pos] = code;
    if (isShape(code)) writeTails(cells, pos, code, static_cast<std::uint8_t>(kTailBit | code));
}

void Board::removePiece(int pos) {
    if (pos < 0 || pos >= kCellCount) return;
    std::uint8_t code = cells[pos];
    cells[pos] = kEmpty;
    if (isShape(code)) writeTails(cells, pos, code, kEmpty);
}

void Board::put1x1Pieces() {
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (cells[i] == kEmpty) cells[i] = kSquare;
    }
    // These two bottom-row cells are emptied whatever they held, so no larger piece may reach into
    // them.
    cells[27] = kEmpty;
    cells[28] = kEmpty;
}

bool Board::check() const {
    int empty = 0;
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        std::uint8_t code = cells[i];
        if (code & kTailBit) continue;
        if (code == kEmpty) {
            ++empty;
            continue;
        }
        if (!isShape(code)) continue;
        const ShapeTail& tail = kShapeTails[code];
        for (int k = 0; k < tail.count; ++k) {
            int t = i + tail.offsets[k];
            // A head 3 at cell 6, for example, needs 0x13 at cell 11.
            if (t >= kCellCount || cells[t] != (kTailBit | code)) return false;
        }
    }
    return empty == 2;
}
