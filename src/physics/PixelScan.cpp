/*
 * Intersects the two rectangles in level pixels, then compares alpha inside the shared window
 * only, so pictures that don't overlap return before either texture is read back.
 */
#include "physics/PixelScan.h"

#include <algorithm>

#include "platform/ofPixels.h"

namespace Brinmoor {

namespace {

ofPixels readAtDrawnSize(const PlacedPicture& picture) {
    ofPixels pixels;
    picture.texture.readToPixels(pixels);
    if (pixels.getWidth() != picture.width || pixels.getHeight() != picture.height)
        pixels.resize(picture.width, picture.height);
    return pixels;
}

}  // namespace

bool scanPixelContact(const PlacedPicture& a, const PlacedPicture& b, int& x, int& y) {
    int aCol = 0, bCol = 0, aRow = 0, bRow = 0;
    // With a.x = 10 and b.x = 7 the overlap starts at x = 10, which is column 0 of a and column 3
    // of b.
    if (a.x >= b.x) {
        x = a.x;
        bCol = a.x - b.x;
    } else {
        x = b.x;
        aCol = b.x - a.x;
    }
    if (a.y >= b.y) {
        y = a.y;
        bRow = a.y - b.y;
    } else {
        y = b.y;
        aRow = b.y - a.y;
    }
    const int width = std::max(0, std::min(a.width - aCol, b.width - bCol));
    const int height = std::max(0, std::min(a.height - aRow, b.height - bRow));
    // Rectangles that merely share an edge give 0 here and don't touch; x and y have been
    // overwritten even so.
    if (width == 0 || height == 0) return false;

    const ofPixels aPixels = readAtDrawnSize(a);
    const ofPixels bPixels = readAtDrawnSize(b);
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            if (aPixels.getColor(aCol + i, aRow + j).a >= alphaThreshold &&
                bPixels.getColor(bCol + i, bRow + j).a >= alphaThreshold) {
                x += i;
                y += j;
                return true;
            }
        }
    }
    return false;
}

}  // namespace Brinmoor
