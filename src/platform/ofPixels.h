#pragma once

#include <cstdint>
#include <vector>

#include "platform/ofColor.h"

// Decoded picture memory, always 8-bit RGBA, rows top to bottom.
class ofPixels {
public:
    ofPixels() = default;

    // Pictures larger than this many pixels (64 MB of RGBA) are refused:
    // allocate and resize then leave an empty picture.
    static constexpr long long maxPixels = 4096LL * 4096;

    void allocate(int width, int height);
    void clear();

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    bool isAllocated() const { return width > 0 && height > 0; }

    ofColor getColor(int x, int y) const;
    void setColor(int x, int y, const ofColor& c);

    // Nearest neighbour: destination pixel (x, y) takes source pixel
    // (x * srcW / dstW, y * srcH / dstH) in integer arithmetic.
    void resize(int newWidth, int newHeight);

    std::uint8_t* getData() { return data.data(); }
    const std::uint8_t* getData() const { return data.data(); }
    std::size_t size() const { return data.size(); }

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;
};
