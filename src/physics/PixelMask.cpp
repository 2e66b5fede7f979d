#include "physics/PixelMask.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace Brinmoor {

namespace {

constexpr int wordBits = 64;

// Far beyond any sprite or tile of a level (a whole 4000 by 2000 level is
// 8 million), small enough that a mask always fits in memory (8 MB).
constexpr long long maxMaskPixels = 64LL * 1024 * 1024;

// Keys of the texture's derived slots: the drawn width and height, 32 bits
// each, so no two sizes share a mask. Masks are the only derived values.
std::uint64_t maskKey(int width, int height) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) << 32 |
           static_cast<std::uint32_t>(height);
}

// Nearest-neighbour source index of destination index d, as ofPixels::resize
// samples it.
int sourceIndex(int d, int source, int destination) {
    return static_cast<int>(static_cast<long long>(d) * source / destination);
}

}  // namespace

PixelMask::PixelMask(const ofPixels& pixels, int w, int h) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    stride = (h + wordBits - 1) / wordBits + 1;
    bits.assign(static_cast<std::size_t>(stride) * w, 0);
    if (!pixels.isAllocated()) return;

    const int sourceWidth = pixels.getWidth();
    const int sourceHeight = pixels.getHeight();
    const std::uint8_t* data = pixels.getData();
    std::vector<int> sourceRow(h);
    for (int y = 0; y < h; ++y) sourceRow[y] = sourceIndex(y, sourceHeight, h);
    for (int x = 0; x < w; ++x) {
        const int sx = sourceIndex(x, sourceWidth, w);
        std::uint64_t* column = &bits[static_cast<std::size_t>(stride) * x];
        for (int y = 0; y < h; ++y) {
            const std::size_t at = (static_cast<std::size_t>(sourceRow[y]) * sourceWidth + sx) * 4 + 3;
            if (data[at] >= alphaThreshold) {
                column[y / wordBits] |= std::uint64_t{1} << (y % wordBits);
                anySolid = true;
            }
        }
    }
}

const PixelMask& PixelMask::of(const ofTexture& texture, int w, int h) {
    static const PixelMask blank;
    if (w <= 0 || h <= 0) return blank;
    // A mask built before the picture's memory copy went outlives the copy.
    std::shared_ptr<void>* cached = texture.derived(maskKey(w, h));
    const ofPixels* pixels = texture.getPixelsPtr();
    if (cached == nullptr || pixels == nullptr) return blank;
    std::shared_ptr<void>& slot = *cached;
    if (!slot) {
        if (static_cast<long long>(w) * h > maxMaskPixels) {
            // Only a broken level asks for this; an empty mask keeps the game going.
            std::cout << "Collision picture " << texture.getName() << " drawn at " << w << " by " << h
                      << " is too large to test; it touches nothing" << std::endl;
            slot = std::make_shared<PixelMask>();
        } else {
            slot = std::make_shared<PixelMask>(*pixels, w, h);
        }
    }
    return *static_cast<const PixelMask*>(slot.get());
}

bool PixelMask::isSolid(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return (bits[static_cast<std::size_t>(stride) * x + y / wordBits] >> (y % wordBits)) & 1;
}

std::uint64_t PixelMask::rowsFrom(int column, int row) const {
    const std::uint64_t* word = &bits[static_cast<std::size_t>(stride) * column + row / wordBits];
    const int shift = row % wordBits;
    if (shift == 0) return word[0];
    return (word[0] >> shift) | (word[1] << (wordBits - shift));
}

bool PixelMask::firstCommonSolid(const PixelMask& a, int aCol, int aRow, const PixelMask& b, int bCol,
                                 int bRow, int w, int h, int& i, int& j) {
    if (w <= 0 || h <= 0 || !a.anySolid || !b.anySolid) return false;
    // The window ends at the bottom of at least one of the masks, whose rows
    // below it read as clear, so the last word of the AND needs no trimming.
    const int words = (h + wordBits - 1) / wordBits;
    for (int column = 0; column < w; ++column) {
        for (int k = 0; k < words; ++k) {
            const int offset = k * wordBits;
            std::uint64_t common =
                a.rowsFrom(aCol + column, aRow + offset) & b.rowsFrom(bCol + column, bRow + offset);
            if (common != 0) {
                i = column;
                j = offset + __builtin_ctzll(common);
                return true;
            }
        }
    }
    return false;
}

bool maskPixelContact(const PlacedPicture& a, const PlacedPicture& b, int& x, int& y) {
    // The overlap of the two rectangles, and where it starts inside each.
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int aCol = left - a.x, bCol = left - b.x;
    const int aRow = top - a.y, bRow = top - b.y;
    const int w = std::min(a.width - aCol, b.width - bCol);
    const int h = std::min(a.height - aRow, b.height - bRow);
    x = left;
    y = top;
    if (w <= 0 || h <= 0) return false;

    int i = 0, j = 0;
    if (!PixelMask::firstCommonSolid(PixelMask::of(a.texture, a.width, a.height), aCol, aRow,
                                     PixelMask::of(b.texture, b.width, b.height), bCol, bRow, w, h, i, j))
        return false;
    x += i;
    y += j;
    return true;
}

}  // namespace Brinmoor
