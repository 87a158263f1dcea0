#pragma once

#include <random>

// The one generator the game screen draws its random choices from (piece colours, silhouette
// pictures, blink intervals). Seeded once from the system random device when the program
// starts; tests reseed it to replay a layout.
extern std::mt19937 g_mt;
