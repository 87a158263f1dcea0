#pragma once

#include <cstdint>

struct Board;

// One level: the fewest moves that solve it and its start position, the 20 playing cells
// row by row from the top.
struct Question {
    std::int32_t minSteps;
    std::uint8_t cells[20];
};

// The built-in levels, then a terminator whose minSteps is 0.
extern const Question g_basicPack[101];

// The number of levels before the terminator.
int numQuestions();
int numQuestions(const Question* pack);

// Copies level `index` into the playing cells of `board` (the border is left alone) and
// returns its minimum move count. The caller keeps the index within 0 .. numQuestions() - 1.
int loadQuestion(Board& board, int index);
