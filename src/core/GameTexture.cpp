/*
 * Loads a picture into the texture along with its place, size and tint, and leads every draw
 * overload to drawTinted, which does the drawing. What an overload is not given comes from the
 * fields, and no overload changes them.
 */
#include "core/GameTexture.h"

#include <utility>

#include "platform/ofGraphics.h"
#include "platform/ofImage.h"

namespace Brinmoor {

GameTexture::GameTexture(const std::string& path) : GameTexture(0, 0, path) {}

// The size is read back only after loadData has given the texture its picture. Tint and opacity
// have to be set because the fields start at 0.
GameTexture::GameTexture(int px, int py, const std::string& path) {
    ofImage image;
    image.loadImage(path);
    loadData(image.takePixels(), path);
    x = px;
    y = py;
    width = static_cast<int>(getWidth());
    height = static_cast<int>(getHeight());
    alpha = red = green = blue = 255;
}

GameTexture::GameTexture(ofPixels&& pixels, const std::string& path) {
    loadData(std::move(pixels), path);
    width = static_cast<int>(getWidth());
    height = static_cast<int>(getHeight());
    alpha = red = green = blue = 255;
}

GameTexture::GameTexture(int px, int py, int w, int h, const std::string& path) {
    ofImage image;
    image.loadImage(path);
    image.resize(w, h);
    loadData(image.takePixels(), path);
    x = px;
    y = py;
    width = w;
    height = h;
    alpha = red = green = blue = 255;
}

void GameTexture::drawAt(int px, int py, int w, int h, int a) {
    drawTinted(px, py, w, h, a, red, green, blue);
}

void GameTexture::drawTinted(int px, int py, int w, int h, int a, int r, int g, int b) {
    // The colour is shared drawing state: it must be set before the draw, and it stays set for
    // whatever is drawn next.
    ofSetColor(r, g, b, a);
    ofTexture::draw(static_cast<float>(px), static_cast<float>(py), static_cast<float>(w),
                    static_cast<float>(h));
}

void GameTexture::draw() {
    drawAt(x, y, width, height, alpha);
}

void GameTexture::draw(int px, int py, int w, int h) {
    drawAt(px, py, w, h, alpha);
}

void GameTexture::draw(int px, int py, int w, int h, int a) {
    drawAt(px, py, w, h, a);
}

void GameTexture::draw(int px, int py, int w, int h, int a, int r, int g, int b) {
    drawTinted(px, py, w, h, a, r, g, b);
}

void GameTexture::draw(int px, int py) {
    drawAt(px, py, width, height, alpha);
}

}  // namespace Brinmoor
