/*
 * Keeps a picture's size and its RGBA buffer in step: allocate, clear and resize change them
 * together, so the buffer holds width * height * 4 bytes. getColor and setColor rely on that and
 * need only a bounds check before indexing. A size that is not positive or is over the limit ends
 * as an empty picture, which isAllocated tells.
 */
#include "platform/ofPixels.h"

#include <cstring>

void ofPixels::allocate(int w, int h) {
    // Multiplied as long long, since 65536 x 65536 would overflow a 32-bit int before the
    // comparison.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > maxPixels) {
        clear();
        return;
    }
    width = w;
    height = h;
    data.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
}

void ofPixels::clear() {
    width = 0;
    height = 0;
    data.clear();
    data.shrink_to_fit();
}

ofColor ofPixels::getColor(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return ofColor(0, 0, 0, 0);
    // Four bytes a pixel, row by row: pixel (2, 1) of a picture 10 wide starts at byte (1 * 10 +
    // 2) * 4 = 48.
    const std::uint8_t* p = &data[(static_cast<std::size_t>(y) * width + x) * 4];
    return ofColor(p[0], p[1], p[2], p[3]);
}

void ofPixels::setColor(int x, int y, const ofColor& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &data[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = static_cast<std::uint8_t>(c.r);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.b);
    p[3] = static_cast<std::uint8_t>(c.a);
}

void ofPixels::resize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) return;
    if (!isAllocated() || newWidth <= 0 || newHeight <= 0 ||
        static_cast<long long>(newWidth) * newHeight > maxPixels) {
        clear();
        return;
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(newWidth) * newHeight * 4);
    for (int y = 0; y < newHeight; ++y) {
        // Rounds down, so sy stays below height: shrinking 3 rows to 2 takes rows 0 and 1.
        const int sy = static_cast<int>(static_cast<long long>(y) * height / newHeight);
        for (int x = 0; x < newWidth; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * width / newWidth);
            std::memcpy(&out[(static_cast<std::size_t>(y) * newWidth + x) * 4],
                        &data[(static_cast<std::size_t>(sy) * width + sx) * 4], 4);
        }
    }
    width = newWidth;
    height = newHeight;
    data.swap(out);
}
