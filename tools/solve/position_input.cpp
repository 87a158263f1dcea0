/*
 * Turns one line of text into a board, or into a sentence saying why it is not one. readPosition
 * splits the line into words and sends "level N" to readLevel, which loads a built-in board;
 * otherwise it reads 20 hexadecimal codes and passes the filled board to faultOf. Codes are
 * checked one by one first, and only then whether they fit together as whole pieces. An empty
 * fault is what makes a typed position ok.
 */
#include "tools/solve/position_input.h"

#include "core/shape.h"
#include "levels/level_pack.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Maps 0 to 19, in reading order, to a place in cells, where rows lie 5 apart: k = 19 gives
// kFirstCell + 23.
int cellIndex(int k) {
    return kFirstCell + 5 * (k / 4) + k % 4;
}

// Undoes cellIndex for messages, counting from 1: kFirstCell + 23 becomes row 5 column 4.
std::string where(int index) {
    int k = index - kFirstCell;
    return "row " + std::to_string(k / 5 + 1) + " column " + std::to_string(k % 5 + 1);
}

bool isCellCode(int code) {
    return code == kEmpty || (code >= 1 && code <= 7) ||
           (code >= 0x11 && code <= 0x17 && code != 0x14);
}

// Returns -1 for anything but a hexadecimal digit. The cast to unsigned char is needed because
// tolower is undefined for negative char values.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

PositionInput fail(std::string fault) {
    PositionInput in;
    in.fault = std::move(fault);
    return in;
}

PositionInput readLevel(const std::vector<std::string>& words) {
    if (words.size() != 2) return fail("expected \"level N\"");
    const std::string& n = words[1];
    // Three digits at most keep atoi from overflowing. Anything else becomes 0, which the range
    // check below refuses together with a typed 0.
    bool digits = !n.empty() && n.size() <= 3;
    for (char c : n) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    int number = digits ? std::atoi(n.c_str()) : 0;
    if (number < 1 || number > numQuestions())
        return fail("level must be a number from 1 to " + std::to_string(numQuestions()));
    PositionInput in;
    loadQuestion(in.board, number - 1);
    in.ok = true;
    return in;
}

// The first fault that keeps the cells from being a position the solver can work on.
std::string faultOf(const Board& b) {
    int empty = 0;
    for (int k = 0; k < 20; ++k) empty += b.cells[cellIndex(k)] == kEmpty;
    if (empty != 2) return std::to_string(empty) + " empty cells, a position has exactly 2";
    // The head of the piece covering each cell: every cell that is not empty must be covered
    // by exactly one piece, or the solver would move pieces through each other.
    int owner[kCellCount] = {};
    int girls = 0;
    for (int k = 0; k < 20; ++k) {
        const int i = cellIndex(k);
        const std::uint8_t code = b.cells[i];
        if (!isShape(code)) continue;
        girls += code == kGirl;
        const ShapeTail& tail = kShapeTails[code];
        // j = -1 stands for the head itself, and the later rounds for its tails. The bound on t is
        // tested before cells[t] is read, since an offset from a low row can point past the array.
        for (int j = -1; j < tail.count; ++j) {
            const int t = j < 0 ? i : i + tail.offsets[j];
            if (t >= kCellCount || (j >= 0 && b.cells[t] != (kTailBit | code)))
                return "the piece at " + where(i) + " is not complete";
            if (owner[t] != 0)
                return "the pieces at " + where(owner[t]) + " and " + where(i) + " overlap at " +
                       where(t);
            owner[t] = i;
        }
    }
    // Catches tail codes that no head laid claim to; the loop above starts from heads and would
    // pass them by.
    for (int k = 0; k < 20; ++k) {
        const int i = cellIndex(k);
        if (b.cells[i] != kEmpty && owner[i] == 0)
            return "the cell at " + where(i) + " belongs to no piece";
    }
    if (girls == 0) return "no girl piece (code 01)";
    if (girls > 1)
        return std::to_string(girls) + " girl pieces (code 01), a position has exactly 1";
    return {};
}

} // namespace

// An empty line counts as blank, and so does a lone carriage return left by Windows line ends.
bool isBlank(const std::string& line) {
    for (char c : line) {
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

PositionInput readPosition(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    // Extraction splits on any run of white space, so tabs and repeated spaces between codes do no
    // harm.
    for (std::string w; words >> w;) tokens.push_back(w);
    if (!tokens.empty() && tokens[0] == "level") return readLevel(tokens);
    if (tokens.size() != 20)
        return fail("expected 20 cell codes, found " + std::to_string(tokens.size()));

    PositionInput in;
    for (int k = 0; k < 20; ++k) {
        const std::string& t = tokens[k];
        // The length is tested before the characters are read, so "1" and "0x11" both fail here. A
        // good token such as "17" gives 1 * 16 + 7 = 23.
        const int hi = t.size() == 2 ? hexDigit(t[0]) : -1;
        const int lo = t.size() == 2 ? hexDigit(t[1]) : -1;
        if (hi < 0 || lo < 0) return fail("\"" + t + "\" is not a two-digit hexadecimal cell code");
        const int code = hi * 16 + lo;
        if (!isCellCode(code)) return fail("\"" + t + "\" is not a cell code");
        in.board.cells[cellIndex(k)] = static_cast<std::uint8_t>(code);
    }
    in.fault = faultOf(in.board);
    in.ok = in.fault.empty();
    return in;
}
