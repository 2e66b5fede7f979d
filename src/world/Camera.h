#pragma once

#include <cstdint>

namespace Brinmoor {

// The view rectangle of a level: which level pixel sits at the window's
// top-left corner, how large the view is, and the level and tile sizes it is
// kept inside of. Note the field order: height before width.
class Camera {
public:
    Camera() = default;
    Camera(int x, int y, std::uint32_t width, std::uint32_t height);

    // Centres the view on (cx, cy), then keeps it inside the level; a level
    // smaller than the view pins the camera at 0.
    void follow(int cx, int cy);
    // Inclusive tile ranges in view. A level without whole tiles (or a tile
    // size of 0) gives empty ranges: last below first.
    void visibleTiles(int& firstRow, int& lastRow, int& firstColumn, int& lastColumn) const;
    // Whether the rectangle touches the view, edges included.
    bool isVisible(int x, int y, int width, int height) const;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    std::uint32_t levelWidth = 0;
    std::uint32_t levelHeight = 0;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileHeight = 0;
};

}  // namespace Brinmoor
