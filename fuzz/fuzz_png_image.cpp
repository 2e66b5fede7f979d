// Feeds arbitrary bytes to ofImage::loadImage as a PNG file in a private
// data folder, then resizes what loaded, filtered through ofImage and
// nearest neighbour through ofPixels, to sizes the input picks.
//
// Input layout: four bytes of choices, then the file. Choice byte 0 bit 0
// asks for every chunk checksum to be recomputed before the file is
// written, so mutations reach the decoder instead of stopping at a CRC
// mismatch; with the bit clear the bytes go to the file as they are.

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzDataRoot.h"
#include "platform/ofImage.h"
#include "platform/ofPixels.h"
#include "platform/ofUtils.h"

namespace {

std::string dataRoot;

std::uint32_t readBigEndian(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void fixChecksums(std::vector<std::uint8_t>& png) {
    std::size_t at = 8;  // after the signature
    while (at + 12 <= png.size()) {
        const std::uint32_t length = readBigEndian(&png[at]);
        if (length > png.size() - at - 12) return;
        const uLong crc = crc32(0, &png[at + 4], static_cast<uInt>(length + 4));
        std::uint8_t* out = &png[at + 8 + length];
        out[0] = static_cast<std::uint8_t>(crc >> 24);
        out[1] = static_cast<std::uint8_t>(crc >> 16);
        out[2] = static_cast<std::uint8_t>(crc >> 8);
        out[3] = static_cast<std::uint8_t>(crc);
        at += 12 + length;
    }
}

// Most sizes are small so runs stay quick; some are large, and some are the
// awkward values a level file could hold. Large sides stop near 2000: a
// filtered resize to the kit's full 4096 by 4096 takes seconds under the
// sanitizers for no new coverage.
int pickSide(std::uint8_t choice) {
    static const int awkward[] = {0, -1, INT_MIN, INT_MAX, 4097, 65536, 100000, 1 << 24};
    if (choice < 200) return 1 + choice % 64;
    if (choice < 240) return 1 + (choice - 200) * 50;  // up to 1951
    return awkward[(choice - 240) % (sizeof(awkward) / sizeof(awkward[0]))];
}

bool withinKitLimit(int width, int height) {
    return width > 0 && height > 0 && static_cast<long long>(width) * height <= ofPixels::maxPixels;
}

void checkShape(const ofPixels& p) {
    if (p.isAllocated() != (p.getWidth() > 0 && p.getHeight() > 0)) std::abort();
    if (p.size() != static_cast<std::size_t>(p.getWidth()) * p.getHeight() * 4) std::abort();
    if (static_cast<long long>(p.getWidth()) * p.getHeight() > ofPixels::maxPixels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dataRoot = fuzzdata::makeRoot("png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::vector<std::uint8_t> png(data + 4, data + size);
    if (data[0] & 1) fixChecksums(png);
    {
        std::ofstream file(dataRoot + "/fuzz.png", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    ofImage image;
    const bool loaded = image.loadImage("fuzz.png");
    checkShape(image.getPixelsRef());
    if (loaded != image.isAllocated()) std::abort();
    if (!loaded) return 0;

    ofPixels nearest = image.getPixelsRef();
    const int width = pickSide(data[1]);
    const int height = pickSide(data[2]);
    // Resizing to the picture's own size by itself keeps every pixel: only
    // ask that of the nearest-neighbour path, which promises it.
    const ofPixels before = nearest;
    nearest.resize(nearest.getWidth(), nearest.getHeight());
    if (nearest.size() != before.size() ||
        !std::equal(before.getData(), before.getData() + before.size(), nearest.getData()))
        std::abort();

    nearest.resize(width, height);
    checkShape(nearest);
    const bool fits = withinKitLimit(width, height);
    if (nearest.isAllocated() != fits) std::abort();
    if (fits && (nearest.getWidth() != width || nearest.getHeight() != height)) std::abort();
    // The top left pixel always comes from the source's top left.
    if (fits && !(nearest.getColor(0, 0) == image.getPixelsRef().getColor(0, 0))) std::abort();

    image.resize(width, height);
    checkShape(image.getPixelsRef());
    if (image.isAllocated() != fits) std::abort();
    if (fits && (image.getWidth() != width || image.getHeight() != height)) std::abort();
    // Back down again, through the filtered resampler's other direction.
    if (fits) {
        image.resize(1 + data[3] % 16, 1 + data[3] / 16);
        checkShape(image.getPixelsRef());
        if (!image.isAllocated()) std::abort();
    }
    return 0;
}
