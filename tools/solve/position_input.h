#pragma once

#include "core/board.h"

#include <string>

// One input line of the solver tool, read as a position: either "level N" or the 20 cell
// codes in two-digit hexadecimal, rows from the top.
struct PositionInput {
    bool ok = false;
    Board board;
    std::string fault; // why the line is not a position, when !ok
};

PositionInput readPosition(const std::string& line);

// Whether a line holds nothing but blanks, which the tool passes over.
bool isBlank(const std::string& line);
