#pragma once

#include "core/board.h"

#include <cstdint>
#include <string>

// What a player who cannot see the board is told, in the game's language at the moment: the
// desktop's speech says these lines and the web page's live region reads the same. Both
// languages stand side by side in announcements.cpp.
namespace announcement {

// "en" or "ja": the language the lines are in now.
const char* language();

// A piece by its kind: "the girl", "tall bar", "small square" and so on (shape 1 to 7).
std::string pieceName(std::uint8_t shape);
// The shape the editor places next: "small square, chosen".
std::string chosenPiece(std::uint8_t shape);
// What stands on playing cell `cell` of `board`: "the girl, top left of her square",
// "tall bar, bottom", "small square", "empty".
std::string cellName(const Board& board, int cell);

// The head of the piece covering playing cell `cell`; -1 for an empty or border cell.
int pieceHeadAt(const Board& board, int cell);
// A cell of the level grid: level `number` (from 1) with its record character: "Level 3,
// locked", "Level 1", "Level 2, cleared", or with `countsStars` "Level 2, 3 stars".
std::string levelCell(int number, char record, bool countsStars);
// The names of the grids a screen reader is told: the board and the level grid.
std::string boardName();
std::string levelGridName();

// A piece of `shape` moved from head `from` to head `to`, and the count after it:
// "tall bar up one, 12 moves".
std::string moved(std::uint8_t shape, Move move, int moves);
// The same for a hint's move and an undone one: "hint: ...", "undo: ...".
std::string hinted(std::uint8_t shape, Move move, int moves);
std::string undone(std::uint8_t shape, Move move, int moves);
// The result dialog: "solved in 9 moves. Exellent !!! 3 stars" with the dialog's own verdict.
std::string solved(int moves, const std::string& verdict, int stars);
std::string coins(int coins);
// A piece taken up by the keys to slide, and put down again: "tall bar picked up".
std::string pickedUp(std::uint8_t shape);
std::string putDown(std::uint8_t shape);
// The desktop's speech switched on, and off (said before it goes quiet).
std::string speechOn();
std::string speechOff();

} // namespace announcement
