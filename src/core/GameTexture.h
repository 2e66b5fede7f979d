#pragma once

#include <string>

#include "platform/ofTexture.h"

namespace Brinmoor {

// A kit texture that also knows where it is drawn, how large, and with which
// tint and opacity. Copies share the picture.
class GameTexture : public ofTexture {
public:
    GameTexture() = default;
    explicit GameTexture(const std::string& path);
    GameTexture(int x, int y, const std::string& path);
    // The texture GameTexture(path) makes, from that file's picture already decoded.
    GameTexture(ofPixels&& pixels, const std::string& path);
    // Rescales the picture to exactly width by height before it is kept.
    GameTexture(int x, int y, int width, int height, const std::string& path);

    void draw();
    void draw(int x, int y, int width, int height);
    void draw(int x, int y, int width, int height, int alpha);
    // With a tint of the drawer's own in place of the texture's.
    void draw(int x, int y, int width, int height, int alpha, int red, int green, int blue);
    void draw(int x, int y);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int alpha = 0;
    int red = 0;
    int green = 0;
    int blue = 0;

private:
    void drawAt(int x, int y, int width, int height, int alpha);
    void drawTinted(int x, int y, int width, int height, int alpha, int red, int green, int blue);
};

}  // namespace Brinmoor
