/*
 * Checks how the level grid turns touch points into levels, taps and page turns, using one
 * geometry built for an 800 by 1400 area.
 */
#include "select/grid_geometry.h"

#include <gtest/gtest.h>

using platform::Vec2;

namespace {

const GridGeometry kGeo = GridGeometry::fromVisible({800, 1400}, {0, 0});

TEST(GridGeometryTest, DesignAreaGivesTheGridOfFiveRowsOfFourCells) {
    EXPECT_EQ(kGeo.gridOrg, (Vec2{80, 300}));
    EXPECT_EQ(kGeo.gridSize, (platform::Size{640, 800}));
    EXPECT_EQ(kGeo.cellSize, (platform::Size{160, 160}));
}

// A cell owns its left and bottom edges, and rows count from the top. On page 4, (700, 320) is
// column 3 of row 4, giving 4 * 20 + 4 * 4 + 3 = 99.
TEST(GridGeometryTest, PointsMapToTheLevelOfTheirCellOnThePageShown) {
    struct Case {
        int page;
        Vec2 p;
        std::optional<int> level;
    } cases[] = {
        {0, {80, 1099.9f}, 0},  {0, {239.9f, 940}, 0}, {0, {240, 940}, 1},
        {0, {719.9f, 300}, 19}, {3, {100, 1000}, 60},  {4, {700, 320}, 99},
        {0, {79.9f, 700}, {}},  {0, {720, 700}, {}},   {0, {400, 299.9f}, {}},
        {0, {400, 1100}, {}},   {2, {-500, 700}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levelAt(kGeo, c.page, c.p), c.level) << c.p.x << "," << c.p.y;
}

// The limit is on straight-line distance: (12, 16) is exactly 20, but (15, 15) is about 21.2.
TEST(GridGeometryTest, TwentyUnitsIsStillATap) {
    EXPECT_TRUE(isTap(kGeo, {400, 700}, {412, 716}));
    EXPECT_TRUE(isTap(kGeo, {400, 700}, {380, 700}));
    EXPECT_FALSE(isTap(kGeo, {400, 700}, {421, 700}));
    EXPECT_FALSE(isTap(kGeo, {400, 700}, {415, 715}));
}

// Only the sign of dx counts.
TEST(GridGeometryTest, DragsTurnOnePageWithinTheFive) {
    struct Case {
        int page;
        float dx;
        int step;
    } cases[] = {{0, 50, 0},  {0, -50, 1}, {2, 50, -1}, {2, -50, 1},
                 {4, -50, 0}, {4, 50, -1}, {2, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(dragPageStep(c.page, {400, 700}, {400 + c.dx, 600}), c.step)
            << c.page << " " << c.dx;
}

} // namespace
