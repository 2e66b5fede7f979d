// PNG files read and written through libpng, the reference decoder.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/ofImage.h"
#include "platform/ofUtils.h"

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// libpng allocates a text chunk at the length its header claims before
// reading it, so a file of a few bytes could make it take and clear
// gigabytes. A chunk cannot be longer than the file: check every one up to
// IEND before libpng sees them.
bool chunksFitInFile(const std::vector<unsigned char>& file) {
    std::size_t at = 8;  // the signature
    while (at + 12 <= file.size()) {
        const std::uint32_t length = bigEndian(&file[at]);
        if (length > file.size() - at - 12) return false;
        if (std::memcmp(&file[at + 4], "IEND", 4) == 0) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

}  // namespace

bool ofLoadPngFile(const std::string& filePath, ofPixels& out) {
    out.clear();
    std::vector<unsigned char> file;
    if (!ofReadFileBytes(filePath, file) || !chunksFitInFile(file)) return false;
    // libpng's simplified API reports truncated and corrupt files through
    // its return values instead of longjmp, which keeps this function plain.
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    // The header alone could ask for gigabytes; refuse before allocating.
    if (image.width == 0 || image.height == 0 ||
        static_cast<long long>(image.width) * image.height > ofPixels::maxPixels) {
        png_image_free(&image);
        return false;
    }
    ofPixels pixels;
    pixels.allocate(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, pixels.getData(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out = std::move(pixels);
    return true;
}

bool ofSavePngFile(const std::string& filePath, const ofPixels& pixels) {
    if (!pixels.isAllocated()) return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.getWidth());
    image.height = static_cast<png_uint_32>(pixels.getHeight());
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, filePath.c_str(), 0, pixels.getData(), 0, nullptr) != 0;
}
