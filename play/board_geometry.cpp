/*
 * Turns a piece's grid cell and shape code into the point at its centre: shapeCells() gives the
 * footprint, and xyToVec2() places it on a grid of 175-unit cells.
 */
#include "play/board_geometry.h"

#include <cmath>

namespace boardgeo {

CellSize shapeCells(std::uint8_t shape) {
    switch (shape) {
    case 1:
        return {2, 2};
    case 2:
        return {2, 1};
    case 3:
        return {1, 2};
    case 4:
        return {1, 1};
    case 5:
    case 6:
        return {2, 2};
    case 7:
        return {1, 3};
    default:
        return {};
    }
}

} // namespace boardgeo

platform::Vec2 xyToVec2(int x, int y, int w, int h) {
    using namespace boardgeo;
    // Whole units, truncated towards zero, as the cells were laid out on the first devices.
    const double cx = std::trunc(kLeft + (x - 1) * 175.0 + w * 87.5);
    double cy = std::trunc(303.0 + 1.0 / 3.0 + 25.0 + (5 - y) * 175.0 + h * 87.5);
    // Moves a tall piece towards higher rows: y 4 with h 2 gives 678 - 175 = 503, between row 4
    // (590) and row 5 (415).
    if (h >= 2) cy -= (h - 1) * 175.0;
    return {static_cast<float>(cx), static_cast<float>(cy)};
}

platform::Vec2 pieceCentre(int head, std::uint8_t shape) {
    const boardgeo::CellSize s = boardgeo::shapeCells(shape);
    return xyToVec2(boardgeo::gridColumn(head), boardgeo::gridRow(head), s.w, s.h);
}
