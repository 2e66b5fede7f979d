#include "world/Camera.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Brinmoor {

namespace {

// Where the view starts on one axis so that `centre` sits in its middle,
// kept inside the level. Signed 64-bit throughout: with the unsigned sizes
// mixed in, a centre far before the level wrapped around and sent the view
// to the level's far end, and a centre near the int limits overflowed.
std::int32_t viewStart(int centre, std::uint32_t view, std::uint32_t level) {
    auto start = static_cast<std::int64_t>(std::trunc(centre - view * 0.5));
    // The far edge first, so a level smaller than the view ends up at 0.
    if (start + static_cast<std::int64_t>(view) > static_cast<std::int64_t>(level))
        start = static_cast<std::int64_t>(level) - view;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(start, 0, INT_MAX));
}

// The inclusive range of tiles a view covers on one axis: every tile that
// holds one of its pixels, up to the level's last whole tile; a tile size of
// 0 has no tiles at all. Counting the view's share of tiles instead left the
// view's far edge undrawn whenever it reached into one tile more than its
// size alone spans.
void tileRange(std::int32_t start, std::uint32_t view, std::uint32_t level, std::uint32_t tile, int& first,
               int& last) {
    if (tile == 0 || view == 0) {
        first = 0;
        last = -1;
        return;
    }
    const std::int64_t from = std::max<std::int64_t>(0, start) / tile;
    std::int64_t to = (std::max<std::int64_t>(0, start) + static_cast<std::int64_t>(view) - 1) / tile;
    const std::int64_t wholeTiles = level / tile;
    if (to >= wholeTiles) to = wholeTiles - 1;
    first = static_cast<int>(std::min<std::int64_t>(from, INT_MAX));
    last = static_cast<int>(std::min<std::int64_t>(to, INT_MAX));
}

}  // namespace

Camera::Camera(int px, int py, std::uint32_t w, std::uint32_t h) : x(px), y(py), height(h), width(w) {}

void Camera::follow(int cx, int cy) {
    x = viewStart(cx, width, levelWidth);
    y = viewStart(cy, height, levelHeight);
}

void Camera::visibleTiles(int& firstRow, int& lastRow, int& firstColumn, int& lastColumn) const {
    tileRange(y, height, levelHeight, tileHeight, firstRow, lastRow);
    tileRange(x, width, levelWidth, tileWidth, firstColumn, lastColumn);
}

bool Camera::isVisible(int px, int py, int w, int h) const {
    // The near edges are read as unsigned numbers, so a rectangle that starts
    // left of or above the level never shows; objects placed there are meant
    // to stay hidden. The sums are wide enough not to overflow.
    const auto right = static_cast<std::int64_t>(x) + width;
    const auto bottom = static_cast<std::int64_t>(y) + height;
    return static_cast<std::int64_t>(px) + w >= x && static_cast<std::uint32_t>(px) <= right &&
           static_cast<std::int64_t>(py) + h >= y && static_cast<std::uint32_t>(py) <= bottom;
}

}  // namespace Brinmoor
