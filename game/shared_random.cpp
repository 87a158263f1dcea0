/*
 * Seeds the generator with one random_device value during static initialisation, so another file's
 * static initialiser must not draw from it.
 */
#include "game/shared_random.h"

std::mt19937 g_mt{std::random_device("/dev/urandom")()};
