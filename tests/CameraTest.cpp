/*
 * Checks how a camera places its view in a level measured in pixels, which whole tiles it then
 * asks to have drawn, and which rectangles count as on screen. The first three tests run tables of
 * hand-worked cases and print a case's description when it fails. The last one instead sweeps the
 * view across whole levels and checks a property of the tile range. Level and tile sizes are plain
 * fields set after construction, so most cases go through one helper that fills them in; the
 * visibility cases construct the camera directly, without those sizes.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

#include "world/Camera.h"

namespace {

using Brinmoor::Camera;

// The constructor takes just the position and the view size, so the level and tile sizes are
// assigned here before any method reads them. Tiles are 320 pixels square unless a case says
// otherwise.
Camera camera(int x, int y, std::uint32_t viewWidth, std::uint32_t viewHeight, std::uint32_t levelWidth,
              std::uint32_t levelHeight, std::uint32_t tileWidth = 320, std::uint32_t tileHeight = 320) {
    Camera c(x, y, viewWidth, viewHeight);
    c.levelWidth = levelWidth;
    c.levelHeight = levelHeight;
    c.tileWidth = tileWidth;
    c.tileHeight = tileHeight;
    return c;
}

// The expected corner is the centre less half the view, held between 0 and the level size less the
// view size: 2000 - 960 / 2 = 1520, and at most 4000 - 960 = 3040. The halving comes last: (2 *
// 1000 - 961) / 2 gives 519, where 1000 - 961 / 2 would give 520. In a level narrower than the
// view, 800 - 960 would wrap around in unsigned arithmetic, so the corner has to be 0.
TEST(Camera, FollowCentresTheViewAndKeepsItInsideTheLevel) {
    const struct {
        const char* what;
        std::uint32_t viewWidth, viewHeight, levelWidth, levelHeight;
        int cx, cy;
        int x, y;
    } cases[] = {
        {"centred on the first view", 960, 640, 4000, 2000, 480, 320, 0, 0},
        {"in the middle", 960, 640, 4000, 2000, 2000, 1000, 1520, 680},
        {"half pixels are cut off", 961, 641, 4000, 2000, 1000, 1000, 519, 679},
        {"near the far corner", 960, 640, 4000, 2000, 3900, 1950, 3040, 1360},
        {"past the far corner", 960, 640, 4000, 2000, 100000, 100000, 3040, 1360},
        {"just before the level", 960, 640, 4000, 2000, -1, -1, 0, 0},
        {"far before the level stays at 0 instead of jumping to the far end", 960, 640, 4000, 2000, -100000,
         -100000, 0, 0},
        {"a level narrower than the view, centre at its end", 960, 640, 800, 2000, 3900, 1000, 0, 680},
        {"a level narrower than the view, centre in it", 960, 640, 800, 2000, 400, 1000, 0, 680},
        {"a level lower than the view", 960, 640, 4000, 600, 2000, 300, 1520, 0},
        {"centres at the int limits", 960, 640, 4000, 2000, INT_MIN, INT_MAX, 0, 1360},
        {"a level beyond the int range, centre at its top", 960, 640, UINT32_MAX, UINT32_MAX, INT_MAX,
         INT_MAX, INT_MAX - 480, INT_MAX - 320},
        {"the widest view from the lowest centre", UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, INT_MIN,
         INT_MIN, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting at 7, 7 makes a follow that leaves the position untouched fail, even where 0 is
        // expected.
        Camera cam = camera(7, 7, c.viewWidth, c.viewHeight, c.levelWidth, c.levelHeight);
        cam.follow(c.cx, c.cy);
        EXPECT_EQ(c.x, cam.x) << c.what;
        EXPECT_EQ(c.y, cam.y) << c.what;
    }
}

// The last tile is the one under the view's last pixel, capped at the last whole tile. At x = 3040
// pixel 3999 lies in column 12, but 4000 / 320 leaves 12 whole columns, so the range ends at 11. A
// start before the level becomes 0 before the end is worked out: from -500 the last column is 959
// / 320 = 2. An empty range is 0 to -1, so a loop up to the last tile runs no times.
TEST(Camera, VisibleTilesAreTheWholeTilesUnderTheView) {
    using Range = std::array<int, 4>;  // first row, last row, first column, last column
    const struct {
        const char* what;
        Camera cam;
        Range expected;
    } cases[] = {
        {"near the start", camera(100, 0, 960, 640, 4000, 2000), {0, 1, 0, 3}},
        {"at the far corner the last whole tile ends the range",
         camera(3040, 1360, 960, 640, 4000, 2000),
         {4, 5, 9, 11}},
        {"a view smaller than two tiles that reaches into a third draws all three",
         camera(0, 400, 960, 640, 4000, 2000, 500, 500),
         {0, 2, 0, 1}},
        {"a view on tile edges draws no tile beyond them", camera(0, 0, 640, 960, 4000, 2000), {0, 2, 0, 1}},
        {"a camera before the level starts at tile 0", camera(-500, -10, 960, 640, 4000, 2000), {0, 1, 0, 2}},
        {"a level smaller than one tile has none", camera(0, 0, 960, 640, 300, 200), {0, -1, 0, -1}},
        {"a tile width of 0 has no columns", camera(100, 0, 960, 640, 4000, 2000, 0, 320), {0, 1, 0, -1}},
        {"a tile height of 0 has no rows", camera(100, 0, 960, 640, 4000, 2000, 320, 0), {0, -1, 0, 3}},
        {"sizes beyond the int range stay in it",
         camera(INT_MAX, INT_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, 1, 1),
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
    };
    for (const auto& c : cases) {
        Range got{};
        c.cam.visibleTiles(got[0], got[1], got[2], got[3]);
        EXPECT_EQ(c.expected, got) << c.what;
    }
}

// The view spans x from cameraX to cameraX + 960 and y from 200 to 840, both ends included: 50 +
// 50 = 100 touches the left edge at 100, while 49 + 50 = 99 misses it. A negative x or y hides a
// rectangle even when it reaches into the view. In the last case the right edge is 3999999000,
// which would turn negative in a 32-bit int and hide the rectangle.
TEST(Camera, IsVisibleCountsTouchingEdgesAndHidesWhatStartsBeforeTheLevel) {
    const struct {
        const char* what;
        int cameraX;
        int x, y, width, height;
        bool visible;
    } cases[] = {
        {"inside", 100, 500, 500, 10, 10, true},
        {"covering the whole view", 100, 0, 0, 5000, 5000, true},
        {"right edge on the view's left edge", 100, 50, 500, 50, 10, true},
        {"right edge a pixel before it", 100, 49, 500, 50, 10, false},
        {"left edge on the view's right edge", 100, 1060, 500, 10, 10, true},
        {"left edge a pixel past it", 100, 1061, 500, 10, 10, false},
        {"bottom edge on the view's top edge", 100, 500, 150, 10, 50, true},
        {"bottom edge a pixel above it", 100, 500, 149, 10, 50, false},
        {"top edge on the view's bottom edge", 100, 500, 840, 10, 10, true},
        {"top edge a pixel below it", 100, 500, 841, 10, 10, false},
        {"starting left of the level, reaching into the view", 100, -10, 500, 500, 10, false},
        {"starting above the level, reaching into the view", 100, 500, -10, 10, 500, false},
        {"a right edge beyond the int range", 2000000000, 1999999000, 500, 2000000000, 10, true},
    };
    for (const auto& c : cases) {
        const Camera cam(c.cameraX, 200, 960, 640);
        EXPECT_EQ(c.visible, cam.isVisible(c.x, c.y, c.width, c.height)) << c.what;
    }
}

// Wherever the camera goes in a level of whole tiles, the tiles drawn cover
// every pixel of the view: a view edge left over shows the window's clear
// colour as a band across the picture.
TEST(Camera, VisibleTilesCoverTheViewEverywhereInTheLevel) {
    // Each size is a multiple of the 500 pixel tile, so no partial tile is left at the far edges,
    // where the range would stop short of the view.
    const struct {
        std::uint32_t levelWidth, levelHeight;
    } levels[] = {{4000, 2000}, {4000, 1500}, {1000, 4000}, {4500, 2000}, {2500, 1000}};
    for (const auto& level : levels) {
        Camera cam = camera(0, 0, 960, 640, level.levelWidth, level.levelHeight, 500, 500);
        for (int y = 0; y + 640 <= static_cast<int>(level.levelHeight); y += 10)
            for (int x = 0; x + 960 <= static_cast<int>(level.levelWidth); x += 10) {
                cam.x = x;
                cam.y = y;
                // The last row and column start at -1 so that a call that sets nothing fails the
                // cover checks: (-1 + 1) * 500 is less than y + 640.
                int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
                cam.visibleTiles(firstRow, lastRow, firstColumn, lastColumn);
                // Assertions that end the test at the first gap, since one fault could otherwise
                // be reported at thousands of positions.
                ASSERT_LE(firstRow * 500, y) << level.levelHeight << " at " << x << "," << y;
                ASSERT_GE((lastRow + 1) * 500, y + 640) << level.levelHeight << " at " << x << "," << y;
                ASSERT_LE(firstColumn * 500, x) << level.levelWidth << " at " << x << "," << y;
                ASSERT_GE((lastColumn + 1) * 500, x + 960) << level.levelWidth << " at " << x << "," << y;
            }
    }
}

}  // namespace
