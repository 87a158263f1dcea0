#pragma once

#include "levels/progress.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Progress as one text the player can carry: a header line with the format's version,
// sections of plain lines, and a last line with a CRC-32 of all before it, so that a text cut
// short or changed in one character is refused rather than half read:
//
//     quilvane-progress 1
//     [relax]
//     record 332=--...
//     best 9,14,0,21,
//     [challenge]
//     ...
//     [player]
//     coins 102
//     japanese 0
//     ...
//     [puzzles]
//     7AB9PR2DX4KEMS 12 14 3
//     [days]
//     check 1c291ca3
//
// Line ends of any kind and blanks around lines are allowed (a paste may change them); the
// check covers the lines as read, without them.

inline constexpr int kProgressFormat = 1;
inline constexpr const char* kProgressHeader = "quilvane-progress";
// Far above the largest progress (about 60 KB) and far below what could hurt to read.
inline constexpr std::size_t kLargestProgressText = 512 * 1024;

std::string formatProgress(const Progress& p);

enum class ProgressFault {
    None,
    Empty,       // nothing but blanks
    TooLong,     // more than kLargestProgressText bytes
    NotProgress, // no header of ours: a text of something else
    NewerFormat, // from a later version of the game
    CutShort,    // no check line: the end is missing
    Damaged,     // the check does not match, or a line the format does not have
};

// An entry of a text that passed its check but holds a value that cannot be: left out of
// the import, the rest is taken.
struct LeftOut {
    enum class Part { Record, BestCount, Coins, Setting, Puzzle, Day } part;
    int mode = 0;      // Record, BestCount: 0 Relax, 1 Challenge
    int index = -1;    // BestCount: the level; Puzzle, Day: the entry's place in the text
    std::string value; // as the text has it (shortened)
};

struct ParsedProgress {
    ProgressFault fault = ProgressFault::None;
    int version = 0; // NewerFormat: the version the text names
    Progress progress;
    std::vector<LeftOut> leftOut;

    bool ok() const { return fault == ProgressFault::None; }
};

// Never throws, and never reads past kLargestProgressText bytes of a longer text.
ParsedProgress parseProgress(std::string_view text);

// CRC-32 (the common polynomial 0xEDB88320) of `bytes`.
unsigned crc32(std::string_view bytes);
