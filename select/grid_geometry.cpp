/*
 * Lays out the level grid from the visible area, converts between level indices and points, and
 * tells taps from page drags. Level rows count down from the top while y grows upwards, so
 * cellCentre and levelAt both flip the row and must stay each other's inverse.
 */
#include "select/grid_geometry.h"

#include <cmath>

using platform::Size;
using platform::Vec2;

// A visible width of 800 gives a grid of 640 by 800, cells of 160 by 160 and side margins of 80.
GridGeometry GridGeometry::fromVisible(Size visible, Vec2 origin) {
    const double visW = visible.width, visH = visible.height;
    const double gridW = 0.8 * visW;
    const double gridH = 0.8 * visW * kGridRows * 0.25;
    GridGeometry geo;
    geo.gridSize = {static_cast<float>(gridW), static_cast<float>(gridH)};
    geo.cellSize = {static_cast<float>(gridW * 0.25), static_cast<float>(gridH / kGridRows)};
    geo.gridOrg = {static_cast<float>(origin.x + (visW - gridW) * 0.5),
                   static_cast<float>(origin.y + (visH - gridH) * 0.5)};
    geo.pageStride = visible.width;
    return geo;
}

// At that width, level 25 is on page 1, row 1, column 1, so x is 800 + 1.5 * 160 + 80 = 1120.
Vec2 cellCentre(const GridGeometry& geo, int ix) {
    const int perPage = kGridColumns * kGridRows;
    const int p = ix / perPage;
    const int r = (ix % perPage) / kGridColumns;
    const int c = ix % kGridColumns;
    const double x =
        p * static_cast<double>(geo.pageStride) + ((c + 0.5) * geo.cellSize.width + geo.gridOrg.x);
    const double y = (kGridRows - r - 0.5) * geo.cellSize.height + geo.gridOrg.y;
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::optional<int> levelAt(const GridGeometry& geo, int page, Vec2 p) {
    const Vec2 o = geo.gridOrg;
    if (p.x < o.x || p.x >= o.x + geo.gridSize.width || p.y < o.y ||
        p.y >= o.y + geo.gridSize.height)
        return std::nullopt;
    // Whole units, as the cells are whole units wide.
    const int col =
        static_cast<int>(std::trunc(p.x - o.x)) / static_cast<int>(std::trunc(geo.cellSize.width));
    const int row =
        static_cast<int>(std::trunc(p.y - o.y)) / static_cast<int>(std::trunc(geo.cellSize.height));
    // Cutting the cell size down can leave a strip past the last cell: with cells 160.5 wide, an
    // offset of 641 gives 641 / 160 = column 4, which is refused.
    if (col >= kGridColumns || row >= kGridRows) return std::nullopt;
    // Rows count from the bottom; the top row holds the page's first four levels.
    return page * kGridColumns * kGridRows + col + kGridColumns * (kGridRows - 1 - row);
}

float dist2(Vec2 a, Vec2 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

bool isTap(const GridGeometry& geo, Vec2 start, Vec2 end) {
    const float reach = geo.cellSize.width * 0.125f;
    return dist2(end, start) <= reach * reach;
}

// Only the sideways direction counts: moving right brings back the page before, and the end pages
// do not wrap.
int dragPageStep(int page, Vec2 start, Vec2 end) {
    if (end.x > start.x) return page > 0 ? -1 : 0;
    if (end.x < start.x) return page < kGridPages - 1 ? 1 : 0;
    return 0;
}
