#pragma once

#include "platform/render/geometry.h"

#include <cstdint>

// Where the board lies in the 800 x 1400 design space: cells of 175 units, the playing area
// from x 50 to 750 and y 328.333 to 1203.333, playing row 0 at the top.
namespace boardgeo {

inline constexpr float kCell = 175.0f;
inline constexpr float kLeft = 50.0f;
inline constexpr float kBackgroundBottom = 910.0f / 3.0f; // 303.333
inline constexpr float kFrame = 25.0f;
inline constexpr float kBottom = kBackgroundBottom + kFrame; // 328.333

// A piece's size in cells by shape (1 to 7); 0 x 0 for anything else.
struct CellSize {
    int w = 0, h = 0;
};
CellSize shapeCells(std::uint8_t shape);

// The column (head index mod 5) and row (head index / 5) of a bordered-grid index.
inline int gridColumn(int index) {
    return index % 5;
}
inline int gridRow(int index) {
    return index / 5;
}

} // namespace boardgeo

// The centre of a piece node whose head sits at column x (index mod 5) and row y (index / 5),
// w x h cells large, in whole design units.
platform::Vec2 xyToVec2(int x, int y, int w, int h);
// The same for a head index and the shape there.
platform::Vec2 pieceCentre(int head, std::uint8_t shape);
