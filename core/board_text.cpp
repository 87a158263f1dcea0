/*
 * Writes a board to text or standard output in three forms: plain shape digits, raw cell bytes,
 * and a drawing with walls between pieces. They read the same 5 x 4 playing cells and change
 * nothing; print() only adds a blank line after text().
 */
#include "core/board.h"

#include <cstdio>

namespace {

int shapeOf(std::uint8_t code) {
    return code & 0x0F;
}

} // namespace

std::string Board::text() const {
    std::string s;
    s.reserve(25);
    for (int r = 0; r < 5; ++r) {
        // Tails show their head's digit, so the default board starts with 3113 twice.
        for (int c = 0; c < 4; ++c) s += static_cast<char>('0' + shapeOf(cells[6 + 5 * r + c]));
        s += '\n';
    }
    return s;
}

void Board::print() const {
    std::fputs(text().c_str(), stdout);
    std::fputc('\n', stdout);
}

void Board::printC() const {
    for (int r = 0; r < 5; ++r) {
        std::fputs("        ", stdout);
        // Keeps the tail bit that text() masks off, giving the byte form of kDefaultCells.
        for (int c = 0; c < 4; ++c) std::printf("0x%02x, ", cells[6 + 5 * r + c]);
        std::fputc('\n', stdout);
    }
}

void Board::print2() const {
    for (int r = 0; r < 5; ++r) {
        // Looking above the first row or left of the first column reads border cells, whose low
        // digit 15 matches no piece, so the outer walls are drawn.
        int row = 6 + 5 * r;
        for (int c = 0; c < 4; ++c) {
            std::uint8_t code = cells[row + c];
            // A lying bar continues sideways, so its tail never joins the cell above.
            bool joinsAbove = (code & kTailBit) && shapeOf(code) != 2 &&
                              shapeOf(cells[row + c - 5]) == shapeOf(code);
            std::fputs(joinsAbove ? "+  " : "+--", stdout);
        }
        std::fputs("+\n", stdout);
        for (int c = 0; c < 4; ++c) {
            std::uint8_t code = cells[row + c];
            // Standing bars continue downwards, so their tails never join the cell to the left.
            bool joinsLeft = (code & kTailBit) && shapeOf(code) != 3 && shapeOf(code) != 7 &&
                             shapeOf(cells[row + c - 1]) == shapeOf(code);
            std::fputc(joinsLeft ? ' ' : '|', stdout);
            if (code == kEmpty) {
                std::fputs("  ", stdout);
            } else {
                std::fputc(' ', stdout);
                std::fputc('0' + shapeOf(code), stdout);
            }
        }
        std::fputs("|\n", stdout);
    }
    std::fputs("+--+--+--+--+\n", stdout);
}
