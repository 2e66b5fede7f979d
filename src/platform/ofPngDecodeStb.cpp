/*
 * Reads the PNG's header first to refuse it by size, then decodes it and copies the result into an
 * ofPixels. The output is emptied at the start and filled only by the last step, so a failure
 * anywhere leaves it empty.
 */
#include "platform/ofPngDecodeStb.h"

#include <algorithm>
#include <climits>
#include <utility>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

bool ofDecodePngStb(const unsigned char* bytes, std::size_t size, ofPixels& out) {
    out.clear();
    // The length is passed to stb_image as an int.
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
    const int length = static_cast<int>(size);
    int w = 0;
    int h = 0;
    int channels = 0;
    // The header alone could ask for gigabytes; refuse before allocating.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels) || w <= 0 || h <= 0 ||
        static_cast<long long>(w) * h > ofPixels::maxPixels)
        return false;
    // The final 4 asks for RGBA whatever channels the file holds.
    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (decoded == nullptr) return false;
    ofPixels pixels;
    pixels.allocate(w, h);
    if (pixels.isAllocated()) std::copy(decoded, decoded + pixels.size(), pixels.getData());
    // Freed before the check below, so both ways out release it.
    stbi_image_free(decoded);
    if (!pixels.isAllocated()) return false;
    out = std::move(pixels);
    return true;
}
