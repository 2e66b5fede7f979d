#include "platform/ofImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

#include "platform/ofUtils.h"

bool ofLoadPngFile(const std::string& filePath, ofPixels& out) {
    out.clear();
    // libpng's simplified API reports truncated and corrupt files through
    // its return values instead of longjmp, which keeps this function plain.
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, filePath.c_str())) return false;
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

bool ofImage::loadImage(const std::string& path) {
    name = path;
    textureDirty = true;
    texture.clear();
    if (!ofLoadPngFile(ofToDataPath(path), pixels)) {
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
