/*
 * Pins down how a board is stored, hashed, filled, checked and printed. Playable cells run from 6
 * to 29 in rows of 4 with a stride of 5; the head cell of a piece holds its shape code, its other
 * cells that code plus 0x10. The hash has one octal digit per piece or empty cell, and rebuilding
 * puts each digit at the first cell still free. The tests build on the default position or on an
 * emptied board filled piece by piece.
 */
#include "core/board.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Zero digits place nothing, which leaves the playable cells empty.
Board emptyBoard() {
    Board b;
    b.setFromHash(0, 0);
    return b;
}

// The printers write to stdout, and gtest allows one capture of it at a time.
std::string captured(void (Board::*printer)() const, const Board& b) {
    testing::internal::CaptureStdout();
    (b.*printer)();
    return testing::internal::GetCapturedStdout();
}

TEST(Board, DefaultPositionDigitsAndHash) {
    Board b;
    EXPECT_EQ(b.nPiece(), 12);
    EXPECT_EQ(b.hash(), 27301660676ull);
    // Octal shows the digits 3 1 3 3 2 3 4 4 4 0 0 4: twelve, with the two empty cells counted.
    EXPECT_EQ(b.hash(), 0313323444004ull);
    EXPECT_TRUE(b.check());
    EXPECT_EQ(b.text(), "3113\n3113\n3223\n3443\n4004\n");
    for (int i : {0, 5, 10, 15, 20, 25, 30, 34}) EXPECT_EQ(b.cells[i], kBorder) << i;
}

TEST(Board, HashRoundTripRebuildsOnAnyBoard) {
    Board other = emptyBoard();
    // A piece already on the board shows that setFromHash clears what was there.
    other.putPiece(6, 7);
    other.setFromHash(12, 27301660676ull);
    EXPECT_EQ(other, Board());
}

TEST(Board, LeadingEmptyCellNeedsTheFullDigitCount) {
    Board b = emptyBoard();
    b.putPiece(7, 1); // girl at the top middle, the first cell left empty
    b.put1x1Pieces();
    // Moves one of the two gaps from 27 to 6, so the count stays at two and check still passes.
    b.cells[6] = kEmpty;
    b.cells[27] = kSquare;
    ASSERT_TRUE(b.check());
    const int n = b.nPiece();
    const std::uint64_t h = b.hash();
    // The girl and 16 single cells make 17 digits, so the first one starts at bit 48.
    EXPECT_EQ(h >> (3 * (n - 1)), 0u) << "first digit is the empty cell";

    Board full;
    full.setFromHash(n, h);
    EXPECT_EQ(full, b);
    Board shortened;
    shortened.setFromHash(n - 1, h);
    EXPECT_NE(shortened, b);
    EXPECT_EQ(shortened.cells[6], kGirl) << "without the leading 0 the girl moves to the corner";
}

TEST(Board, RemovePieceClearsAWholePieceOrOneCell) {
    Board b;
    b.removePiece(7);
    for (int i : {7, 8, 12, 13}) EXPECT_EQ(b.cells[i], kEmpty) << i;
    EXPECT_FALSE(b.check()) << "six empty cells";

    Board c;
    // 12 is a tail of the girl: that one cell is cleared, while her head at 7 and the tail at 13
    // stay.
    c.removePiece(12);
    EXPECT_EQ(c.cells[12], kEmpty);
    EXPECT_EQ(c.cells[7], kGirl);
    EXPECT_EQ(c.cells[13], 0x11);
}

TEST(Board, PutSmallSquaresAroundTheGirl) {
    Board b = emptyBoard();
    b.putPiece(7, kGirl);
    b.put1x1Pieces();
    int squares = 0;
    for (int i = kFirstCell; i <= kLastCell; ++i) squares += b.cells[i] == kSquare;
    // 20 cells, less 4 for the girl and 2 left empty.
    EXPECT_EQ(squares, 14);
    EXPECT_EQ(b.cells[27], kEmpty);
    EXPECT_EQ(b.cells[28], kEmpty);
    EXPECT_TRUE(b.check());
}

TEST(Board, CheckFindsIncompletePieces) {
    struct Case {
        const char* name;
        int pos;
        std::uint8_t code;
    };
    // Each fixture breaks the default position in one cell and keeps two empty cells.
    for (Case c : {Case{"girl tail", 13, 0x12}, Case{"bar tail", 18, 0x13},
                   Case{"standing bar tail", 11, 0x12}}) {
        Board b;
        b.cells[c.pos] = c.code;
        EXPECT_FALSE(b.check()) << c.name;
    }
    Board three;
    three.cells[21] = kEmpty;
    EXPECT_FALSE(three.check()) << "three empty cells";
}

TEST(Board, PlacementByCodes) {
    Board b;
    // The squares take 6, 7 and 8, so the bar would need 9 and the border cell 10.
    EXPECT_FALSE(b.setFromHash(std::vector<std::uint8_t>{4, 4, 4, 2}))
        << "a lying bar cannot start in the last column";
    EXPECT_EQ(b.cells[6], kSquare) << "cells written before the failure stay";
    EXPECT_EQ(b.cells[9], kEmpty);

    Board two;
    // The first girl takes 6, 7, 11 and 12, and the second starts at 8, the next free cell. Cells
    // after the last code stay empty.
    EXPECT_TRUE(two.setFromHash(std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(two.text(), "1111\n1111\n0000\n0000\n0000\n");

    Board def;
    Board rebuilt;
    EXPECT_TRUE(rebuilt.setFromHash(std::vector<std::uint8_t>{3, 1, 3, 3, 2, 3, 4, 4, 4, 0, 0, 4}));
    EXPECT_EQ(rebuilt, def);
}

TEST(Board, CanPutPieceNeedsEveryCellFree) {
    Board b = emptyBoard();
    struct Case {
        int pos;
        std::uint8_t code;
        bool fits;
    };
    // A tall bar at 16 covers 16, 21 and 26 and fits; at 21 it would also need 31, below the last
    // row.
    for (Case c : {Case{6, 1, true}, Case{9, 1, false}, Case{9, 2, false}, Case{9, 3, true},
                   Case{26, 3, false}, Case{21, 7, false}, Case{16, 7, true}, Case{29, 7, false},
                   Case{9, 6, false}, Case{23, 5, true}, Case{24, 5, false}, Case{29, 4, true},
                   Case{10, 4, false}}) {
        EXPECT_EQ(b.canPutPieace(c.pos, c.code), c.fits) << c.pos << " " << int(c.code);
    }
    Board def;
    EXPECT_FALSE(def.canPutPieace(6, 4)) << "occupied";
    EXPECT_TRUE(def.canPutPieace(27, 2));
}

TEST(Board, PrintersWriteTheDocumentedForms) {
    Board b;
    std::string plain = captured(&Board::print, b);
    EXPECT_EQ(plain, b.text() + "\n");

    std::string c = captured(&Board::printC, b);
    EXPECT_EQ(c.substr(0, c.find('\n')), "        0x03, 0x01, 0x11, 0x03, ");

    // No wall is drawn between cells of one piece, and tails show the code of their head, so the
    // girl's four cells all read 1.
    std::string framed = captured(&Board::print2, b);
    EXPECT_EQ(framed, "+--+--+--+--+\n"
                      "| 3| 1  1| 3|\n"
                      "+  +  +  +  +\n"
                      "| 3| 1  1| 3|\n"
                      "+--+--+--+--+\n"
                      "| 3| 2  2| 3|\n"
                      "+  +--+--+  +\n"
                      "| 3| 4| 4| 3|\n"
                      "+--+--+--+--+\n"
                      "| 4|  |  | 4|\n"
                      "+--+--+--+--+\n");
}

} // namespace
