// PNG files decoded by stb_image in the browser, where libpng is not to hand.
// The pixels come out as the desktop's: RGBA, eight bits, rows top first.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "platform/ofImage.h"

namespace {
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    unsigned char block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof(block), f)) > 0) bytes.insert(bytes.end(), block, block + got);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}
}  // namespace

bool ofLoadPngFile(const std::string& filePath, ofPixels& out) {
    out.clear();
    std::vector<unsigned char> file;
    if (!readFile(filePath, file) || file.empty() || file.size() > 0x7fffffff) return false;
    const int length = static_cast<int>(file.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    // The header alone could ask for gigabytes; refuse before allocating.
    if (!stbi_info_from_memory(file.data(), length, &w, &h, &channels) || w <= 0 || h <= 0 ||
        static_cast<long long>(w) * h > ofPixels::maxPixels)
        return false;
    stbi_uc* decoded = stbi_load_from_memory(file.data(), length, &w, &h, &channels, 4);
    if (decoded == nullptr) return false;
    ofPixels pixels;
    pixels.allocate(w, h);
    if (pixels.isAllocated()) std::copy(decoded, decoded + pixels.size(), pixels.getData());
    stbi_image_free(decoded);
    if (!pixels.isAllocated()) return false;
    out = std::move(pixels);
    return true;
}

// The browser has no folder to write to; screenshots come from the page.
bool ofSavePngFile(const std::string&, const ofPixels&) {
    return false;
}
