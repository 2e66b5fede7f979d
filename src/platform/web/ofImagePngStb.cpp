// PNG files in the browser: read from the packed data folder and decoded by
// stb_image (ofPngDecodeStb), where libpng is not to hand.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ofImage.h"
#include "platform/ofPngDecodeStb.h"
#include "platform/ofUtils.h"

bool ofLoadPngFile(const std::string& filePath, ofPixels& out) {
    out.clear();
    std::vector<unsigned char> file;
    return ofReadFileBytes(filePath, file) && ofDecodePngStb(file.data(), file.size(), out);
}

// The browser has no folder to write to; screenshots come from the page.
bool ofSavePngFile(const std::string&, const ofPixels&) {
    return false;
}
