// PNG files in the browser: read from the packed data folder and decoded by
// stb_image (ofPngDecodeStb), where libpng is not to hand.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ofImage.h"
#include "platform/ofPngDecodeStb.h"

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
    return readFile(filePath, file) && ofDecodePngStb(file.data(), file.size(), out);
}

// The browser has no folder to write to; screenshots come from the page.
bool ofSavePngFile(const std::string&, const ofPixels&) {
    return false;
}
