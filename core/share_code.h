#pragma once

#include "core/board.h"
#include "core/position_check.h"

#include <string>
#include <string_view>

// A short text for a position, to pass on by hand or in a web address: 13 characters of the
// position's head key in base 31 and one check character, 14 in all. The 31 characters leave
// out the look-alikes 0, O, 1, I and L; reading ignores case. The check makes the weighted
// sum of all 14 values (weights 1 to 14) a multiple of 31, and because 31 is prime that
// rejects any one wrong character and any swap of two neighbouring ones.

inline constexpr int kShareCodeLength = 14;
inline constexpr const char* kShareCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

enum class CodeFault {
    None,
    Empty,        // nothing but blanks
    WrongLength,  // count: the characters given (capped for huge inputs)
    BadCharacter, // where: the 0-based place of the first character not of the alphabet
    BadCheck,     // a character is wrong or two are swapped
    NotAPosition, // a readable code whose board is not a position: see position
};

struct DecodedCode {
    CodeFault fault = CodeFault::None;
    int count = 0;
    int where = 0;
    PositionCheck position; // for NotAPosition
    Board board;            // the position, when fault is None

    bool ok() const { return fault == CodeFault::None; }
};

// The code of a position; empty when b is not a position (checkPosition).
std::string encodeShareCode(const Board& b);

// Reads a code, with blanks around it allowed. Never reads more than a few dozen characters
// of a long text.
DecodedCode decodeShareCode(std::string_view text);

// The code in a pasted text: what follows "p=" in a link (as a shared address ends), else the
// text itself; blanks, dashes and what follows the code's run of letters and digits are
// dropped, and at most `limit` characters are kept.
std::string codeInText(std::string_view text, std::size_t limit);
// Whether c (either case) is one of the look-alikes a code never uses: 0, O, 1, I, L.
bool isLookAlike(char c);
