#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The direction of a one-cell slide, as the drag input reports it.
enum class DragDir : int { None = 0, Up = 1, Left = 2, Right = 3, Down = 4 };

// The cell offset of a direction on the bordered grid; 0 for None or an unknown value.
int dirToDiff(DragDir dir);

// (from, to): the head index of the moving piece before and after; (to, from) undoes it.
using Move = std::pair<int, int>;
using MoveList = std::vector<Move>;

// The girl's head index in the solved position, in front of the exit gap.
constexpr int kExitHead = 22;

// Cell codes.
constexpr std::uint8_t kEmpty = 0x00;
constexpr std::uint8_t kBorder = 0xFF;
constexpr std::uint8_t kTailBit = 0x10;
constexpr std::uint8_t kGirl = 1;
constexpr std::uint8_t kSquare = 4;

// First and last playing cell; the border cells 10, 15, 20 and 25 lie between them.
constexpr int kFirstCell = 6;
constexpr int kLastCell = 29;
constexpr int kCellCount = 35;

constexpr bool isPlayingCell(int i) {
    return i >= kFirstCell && i <= kLastCell && i % 5 != 0;
}

// A position: 7 rows x 5 columns with a border, playing cell (r, c) at 6 + 5r + c. Pieces
// carry a shape only, so two pieces of one shape are interchangeable.
struct Board {
    std::uint8_t cells[kCellCount];

    Board();

    int nPiece() const;
    std::uint64_t hash() const;
    void setFromHash(int nDigits, std::uint64_t hash);
    bool setFromHash(const std::vector<std::uint8_t>& codes);
    // Whether a piece of shape `code` fits with its head at `pos` on empty cells (the name,
    // typo and all, is kept for the callers and the stored format's docs).
    bool canPutPieace(int pos, std::uint8_t code) const;
    void putPiece(int pos, std::uint8_t code);
    void removePiece(int pos);
    void put1x1Pieces();
    bool check() const;
    std::string text() const;
    void print() const;
    void printC() const;
    void print2() const;

    bool canMove(int pos, int diff) const;
    bool canMove(int pos, DragDir dir) const;
    void genMoves(MoveList& moves, int pos) const;
    void genMoves(MoveList& moves) const;
    void doMove(const Move& mv);

    bool isSolved() const { return cells[kExitHead] == kGirl; }

    bool operator==(const Board&) const = default;
};
