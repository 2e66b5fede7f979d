#include "platform/ofImage.h"

#include <algorithm>
#include <iostream>
#include <utility>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

#include "platform/ofImagePrefetch.h"
#include "platform/ofUtils.h"

bool ofImage::loadImage(const std::string& path) {
    name = path;
    textureDirty = true;
    texture.clear();
    const std::string full = ofToDataPath(path);
    bool ok = false;
    if (!ofTakePrefetchedImage(full, pixels, ok)) ok = ofLoadPngFile(full, pixels);
    if (!ok) {
        pixels.clear();
        std::cout << "Couldn't load image from " << path << std::endl;
        return false;
    }
    return true;
}

void ofImage::resize(int width, int height) {
    if (!pixels.isAllocated()) return;
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > ofPixels::maxPixels) {
        pixels.clear();
        textureDirty = true;
        return;
    }
    if (width == pixels.getWidth() && height == pixels.getHeight()) return;
    // The resampler sets up each shrinking side in time proportional to the
    // old length times the new one, and pads each side by four times the
    // shrink ratio. A long thin picture kept at its length, or a big one
    // brought down to a few pixels, would take minutes: beyond the sides the
    // game uses the picture is stretched by nearest neighbour instead, and a
    // very large reduction is done mostly by nearest neighbour first.
    const int filteredSide = 4096;
    if (std::max({pixels.getWidth(), pixels.getHeight(), width, height}) > filteredSide) {
        pixels.resize(width, height);
        textureDirty = true;
        return;
    }
    const int maxShrink = 8;
    if (pixels.getWidth() > width * maxShrink || pixels.getHeight() > height * maxShrink) {
        pixels.resize(std::min(pixels.getWidth(), width * maxShrink),
                      std::min(pixels.getHeight(), height * maxShrink));
    }
    ofPixels out;
    out.allocate(width, height);
    // Alpha-weighted so transparent neighbours do not bleed dark fringes.
    stbir_resize_uint8_srgb(pixels.getData(), pixels.getWidth(), pixels.getHeight(), 0, out.getData(), width,
                            height, 0, 4, 3, 0);
    pixels = std::move(out);
    textureDirty = true;
}

ofPixels ofImage::takePixels() {
    ofPixels out = std::move(pixels);
    pixels.clear();
    texture.clear();
    textureDirty = true;
    return out;
}

ofTexture& ofImage::getTextureReference() {
    if (textureDirty) {
        texture.loadData(pixels, name);
        textureDirty = false;
    }
    return texture;
}
