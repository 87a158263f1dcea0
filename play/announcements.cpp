/*
 * Builds short Japanese or English texts that describe the board, its pieces, moves, level cells
 * and results. The functions keep no state: the language is looked up again on each call, so a
 * change of language shows in the next text. Small helpers turn a move into directions and a count
 * into words, and the public functions join these with piece names. For a board cell, the piece's
 * head is found first, and the cell's part is named relative to it.
 */
#include "play/announcements.h"

#include "core/shape.h"
#include "levels/saved_state.h"
#include "levels/text.h"

#include <algorithm>
#include <cstdlib>

namespace announcement {

namespace {

// By shape 1 to 7.
constexpr Text kPieces[8] = {
    {"", ""},
    {"娘", "the girl"},
    {"横長の棒", "wide bar"},
    {"縦長の棒", "tall bar"},
    {"小さな四角", "small square"},
    {"L字", "L piece"},
    {"逆さのL字", "turned L piece"},
    {"長い棒", "long bar"},
};
constexpr Text kEmpty{"空き", "empty"};
constexpr Text kBoard{"盤面", "board"}, kLevelGrid{"レベル", "levels"};
// The English suffixes carry their own leading space or comma because they are appended directly
// to a name.
constexpr Text kPickedUp{"を持ち上げた", " picked up"}, kPutDown{"を置いた", " put down"};
constexpr Text kChosen{"（選択中）", ", chosen"};
constexpr Text kLocked{"、ロック中", ", locked"}, kCleared{"、クリア", ", cleared"};
constexpr Text kUp{"上へ", "up"}, kDown{"下へ", "down"}, kLeft{"左へ", "left"},
    kRight{"右へ", "right"};
constexpr Text kTop{"上", "top"}, kMiddle{"中", "middle"}, kBottom{"下", "bottom"};
constexpr Text kLeftPart{"左", "left"}, kRightPart{"右", "right"};
constexpr Text kHint{"ヒント: ", "hint: "}, kUndo{"元に戻す: ", "undo: "};
constexpr Text kSpeechOn{"読み上げオン", "speech on"}, kSpeechOff{"読み上げオフ", "speech off"};
constexpr const char* kNumbers[] = {"", "one", "two", "three", "four", "five"};

bool japanese() {
    return storedJapanese();
}

// Rows are five cells wide, counted from kFirstCell: kFirstCell + 7 is row 1, column 2. A cell
// before kFirstCell gives no meaningful row or column.
int rowOf(int cell) {
    return (cell - kFirstCell) / 5;
}
int columnOf(int cell) {
    return (cell - kFirstCell) % 5;
}

// "up one" / "上へ1マス"
std::string step(const Text& way, int cells) {
    if (japanese()) return std::string(way.japanese) + std::to_string(cells) + "マス";
    // Slot 0 of kNumbers is only a filler, so 0 and anything above 5 is written in digits instead
    // of indexing the table.
    const std::string n = cells >= 1 && cells <= 5 ? kNumbers[cells] : std::to_string(cells);
    return std::string(way.english) + " " + n;
}

std::string count(int moves) {
    if (japanese()) return std::to_string(moves) + "手";
    return std::to_string(moves) + (moves == 1 ? " move" : " moves");
}

// Describes the way from move.first to move.second, rows before columns. A cell number 6 higher,
// without wrapping past a row's end, reads "down one, right one"; equal cells give an empty
// string.
std::string way(Move move) {
    const int rows = rowOf(move.second) - rowOf(move.first);
    const int columns = columnOf(move.second) - columnOf(move.first);
    std::string out;
    const std::string joint = japanese() ? "、" : ", ";
    if (rows != 0) out = step(rows < 0 ? kUp : kDown, std::abs(rows));
    if (columns != 0) {
        if (!out.empty()) out += joint;
        out += step(columns < 0 ? kLeft : kRight, std::abs(columns));
    }
    return out;
}

} // namespace

const char* language() {
    return japanese() ? "ja" : "en";
}

// The shape check comes before the table lookup, so a code that is no shape gives an empty name.
std::string pieceName(std::uint8_t shape) {
    return isShape(shape) ? kPieces[shape].shown() : "";
}

std::string chosenPiece(std::uint8_t shape) {
    return pieceName(shape) + kChosen.shown();
}

// Returns the cell of the piece's head, or -1 for an empty cell, one outside the playing area or a
// code without a matching head. The low four bits hold the shape; a head holds nothing else, while
// a tail cell has higher bits set too.
int pieceHeadAt(const Board& board, int cell) {
    if (!isPlayingCell(cell)) return -1;
    const std::uint8_t code = board.cells[cell];
    const std::uint8_t shape = code & 0x0F;
    if (code == 0 || !isShape(shape)) return -1;
    if (code == shape) return cell;
    // A tail cell: the head is the one it is a tail offset from.
    const ShapeTail& tail = kShapeTails[shape];
    for (int k = 0; k < tail.count; ++k) {
        const int h = cell - tail.offsets[k];
        // Subtracting an offset can leave the board, so the range is tested before the cell is
        // read. Offsets that belong to other tail cells are passed over unless they land on a head
        // of the same shape.
        if (h >= 0 && h < kCellCount && board.cells[h] == shape) return h;
    }
    return -1;
}

std::string levelCell(int number, char record, bool countsStars) {
    const std::string level = (japanese() ? "レベル" : "Level ") + std::to_string(number);
    if (record == kRecLocked) return level + kLocked.shown();
    // A record outside '0' to '3' adds nothing to the level's name. Within it, the digit is the
    // star count: '2' gives "Level 12, 2 stars" for level 12.
    if (record < '0' || record > '3') return level;
    if (!countsStars) return level + kCleared.shown();
    const int stars = record - '0';
    if (japanese()) return level + "、星" + std::to_string(stars) + "つ";
    return level + ", " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
}

std::string boardName() {
    return kBoard.shown();
}

std::string levelGridName() {
    return kLevelGrid.shown();
}

std::string cellName(const Board& board, int cell) {
    if (!isPlayingCell(cell)) return "";
    const std::uint8_t code = board.cells[cell];
    if (code == 0) return kEmpty.shown();
    const std::uint8_t shape = code & 0x0F;
    const int head = pieceHeadAt(board, cell);
    // Without a head there is nothing to measure the part from, so the name stays empty.
    if (!isShape(shape) || head < 0) return "";
    int rows = 1, columns = 1;
    for (int k = 0; k < kShapeTails[shape].count; ++k) {
        // The piece's extent comes from its largest offsets: an offset of 6 reaches 6 / 5 + 1 = 2
        // rows and 6 % 5 + 1 = 2 columns.
        rows = std::max(rows, kShapeTails[shape].offsets[k] / 5 + 1);
        columns = std::max(columns, kShapeTails[shape].offsets[k] % 5 + 1);
    }
    const int r = rowOf(cell) - rowOf(head), c = columnOf(cell) - columnOf(head);
    // A piece one row high gets no vertical word. With three rows, r of 0, 1 and 2 gives top,
    // middle and bottom.
    const std::string vertical = rows > 1 ? (r == 0          ? kTop
                                             : r == rows - 1 ? kBottom
                                                             : kMiddle)
                                                .shown()
                                          : "";
    const std::string across = columns > 1 ? (c == 0 ? kLeftPart : kRightPart).shown() : "";
    // "top left", and in Japanese 左上.
    std::string part = japanese() ? across + vertical : vertical;
    if (!japanese() && !across.empty()) part += (part.empty() ? "" : " ") + across;
    const std::string name = pieceName(shape);
    if (part.empty()) return name;
    if (japanese()) return name + "（" + part + "）";
    if (shape == 1) return name + ", " + part + " of her square";
    return name + ", " + part;
}

// Shape 2 moved one column right as move 12 reads "wide bar right one, 12 moves".
std::string moved(std::uint8_t shape, Move move, int moves) {
    const std::string joint = japanese() ? "、" : ", ";
    return pieceName(shape) + " " + way(move) + joint + count(moves);
}

std::string hinted(std::uint8_t shape, Move move, int moves) {
    return kHint.shown() + moved(shape, move, moves);
}

// The move is described just as passed, from first to second; nothing is reversed here.
std::string undone(std::uint8_t shape, Move move, int moves) {
    return kUndo.shown() + moved(shape, move, moves);
}

// The verdict is inserted unchanged, so the caller supplies it in the current language.
std::string solved(int moves, const std::string& verdict, int stars) {
    if (japanese())
        return count(moves) + "でクリア。" + verdict + " 星" + std::to_string(stars) + "つ";
    return "solved in " + count(moves) + ". " + verdict + " " + std::to_string(stars) +
           (stars == 1 ? " star" : " stars");
}

std::string pickedUp(std::uint8_t shape) {
    return pieceName(shape) + kPickedUp.shown();
}

std::string putDown(std::uint8_t shape) {
    return pieceName(shape) + kPutDown.shown();
}

std::string coins(int n) {
    if (japanese()) return std::to_string(n) + "コイン";
    return std::to_string(n) + (n == 1 ? " coin" : " coins");
}

std::string speechOn() {
    return kSpeechOn.shown();
}

std::string speechOff() {
    return kSpeechOff.shown();
}

} // namespace announcement
