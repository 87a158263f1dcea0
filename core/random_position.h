#pragma once

#include "core/board.h"
#include "core/prng.h"

// A random position: the girl where she fits, two empty cells, and the rest filled piece by
// piece in reading order, each shape drawn by its weight among those that fit there (the first
// free cell in reading order is always the head of the piece that covers it, and a small
// square always fits, so the fill never gets stuck).
struct ShapeWeights {
    // By shape 2 to 7 (lying bar, standing bar, small square, the two Ls, tall bar).
    int weight[8] = {0, 0, 1, 1, 1, 1, 1, 1};
};

Board randomPosition(SplitMix64& random, const ShapeWeights& weights);
