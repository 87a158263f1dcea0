#pragma once

#include <cstdint>

// The cells a piece covers besides its head, as offsets on the bordered grid. Indexed by
// shape 0 to 7; shapes 0 (empty) and 4 (small square) cover no other cell.
struct ShapeTail {
    int count;
    int offsets[3];
};

inline constexpr ShapeTail kShapeTails[8] = {
    {0, {0, 0, 0}}, {3, {1, 5, 6}}, {1, {1, 0, 0}}, {1, {5, 0, 0}},
    {0, {0, 0, 0}}, {2, {5, 6, 0}}, {2, {1, 6, 0}}, {2, {5, 10, 0}},
};

inline constexpr bool isShape(std::uint8_t code) {
    return code >= 1 && code <= 7;
}
