#pragma once

#include "platform/render/geometry.h"
#include "play/level_selection.h"

#include <optional>

// Where the level grid stands on the level selection screen: 20 cells a page, 4 columns by
// 5 rows, the pages side by side one visible width apart. Worked out from the visible area
// so that the screen and its grid agree on every cell.
struct GridGeometry {
    platform::Vec2 gridOrg;  // lower-left corner of page 0
    platform::Size gridSize; // one page
    platform::Size cellSize; // one cell
    float pageStride = 0;    // from one page to the next

    static GridGeometry fromVisible(platform::Size visible, platform::Vec2 origin);
};

// The centre of level ix's cell in the grid's own space (page 0 at the origin).
platform::Vec2 cellCentre(const GridGeometry& geo, int ix);

// The level under a point where a touch began, with `page` shown; nothing outside the page's
// cells. The index is not checked against the level table.
std::optional<int> levelAt(const GridGeometry& geo, int page, platform::Vec2 p);

// A touch that travels at most an eighth of a cell (20 units) is a tap.
bool isTap(const GridGeometry& geo, platform::Vec2 start, platform::Vec2 end);

// Squared distance of two points.
float dist2(platform::Vec2 a, platform::Vec2 b);

// The page step of a drag from `start` to `end` with `page` shown: -1 back, +1 on, 0 none.
int dragPageStep(int page, platform::Vec2 start, platform::Vec2 end);
