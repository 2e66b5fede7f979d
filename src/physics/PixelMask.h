#pragma once

#include <cstdint>
#include <vector>

#include "physics/PlacedPicture.h"
#include "platform/ofPixels.h"

namespace Brinmoor {

// The solid pixels of a picture drawn at a given size, one bit per pixel.
// Bits run down each column (bit j of a column is row j), so the first solid
// pixel common to two masks, column by column, is one AND and one
// count-trailing-zeros per 64 rows instead of 64 alpha tests.
class PixelMask {
public:
    PixelMask() = default;
    // Solid where the picture, resized to width by height with the same
    // nearest-neighbour sampling as ofPixels::resize, has alpha >= 200.
    // An empty picture gives a mask without solid pixels.
    PixelMask(const ofPixels& pixels, int width, int height);

    // The mask of a texture at a drawn size, built at first use and kept with
    // the shared texture, so it lives as long as the picture does and a
    // reloaded picture gets a fresh one. The reference stays valid while the
    // texture is loaded.
    static const PixelMask& of(const ofTexture& texture, int width, int height);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    bool hasSolid() const { return anySolid; }
    bool isSolid(int x, int y) const;

    // The first (i, j), smallest i then smallest j, with i < width and
    // j < height, where a is solid at (aCol + i, aRow + j) and b at
    // (bCol + i, bRow + j). The window must lie inside both masks and reach
    // the bottom of at least one, as the overlap of two rectangles does.
    static bool firstCommonSolid(const PixelMask& a, int aCol, int aRow, const PixelMask& b, int bCol,
                                 int bRow, int width, int height, int& i, int& j);

private:
    // 64 rows of a column starting at any row; rows past the end read as clear.
    std::uint64_t rowsFrom(int column, int row) const;

    int width = 0;
    int height = 0;
    // Words per column, including one clear word at the end so that a window
    // starting in the last word can always read the word after it.
    int stride = 0;
    bool anySolid = false;
    std::vector<std::uint64_t> bits;
};

// The pixel-exact contact of two placed pictures: the same result as
// scanPixelContact, found with the cached masks.
bool maskPixelContact(const PlacedPicture& a, const PlacedPicture& b, int& x, int& y);

}  // namespace Brinmoor
