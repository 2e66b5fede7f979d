#include "platform/ofLetterbox.h"

#include <algorithm>
#include <cmath>

ofLetterbox ofFitLetterbox(int gameWidth, int gameHeight, int windowWidth, int windowHeight) {
    ofLetterbox box;
    box.gameWidth = gameWidth;
    box.gameHeight = gameHeight;
    if (gameWidth <= 0 || gameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return box;
    // One factor for both axes, so the picture is never stretched; whole
    // pixels for the rectangle, so its edges fall on the window's grid.
    const double scale = std::min(static_cast<double>(windowWidth) / gameWidth,
                                  static_cast<double>(windowHeight) / gameHeight);
    box.width = std::min(windowWidth, static_cast<int>(std::lround(gameWidth * scale)));
    box.height = std::min(windowHeight, static_cast<int>(std::lround(gameHeight * scale)));
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

namespace {
// The game pixel whose area holds the window pixel's centre.
int toGameAxis(int window, int origin, int size, int gameSize) {
    const double g = (window - origin + 0.5) * gameSize / size;
    return std::clamp(static_cast<int>(std::floor(g)), 0, gameSize - 1);
}
}  // namespace

bool ofLetterbox::toGame(int windowX, int windowY, int& gameX, int& gameY) const {
    if (width <= 0 || height <= 0) return false;
    if (windowX < x || windowX >= x + width || windowY < y || windowY >= y + height) return false;
    gameX = toGameAxis(windowX, x, width, gameWidth);
    gameY = toGameAxis(windowY, y, height, gameHeight);
    return true;
}

void ofLetterbox::toGameClamped(int windowX, int windowY, int& gameX, int& gameY) const {
    if (width <= 0 || height <= 0) {
        gameX = 0;
        gameY = 0;
        return;
    }
    gameX = toGameAxis(std::clamp(windowX, x, x + width - 1), x, width, gameWidth);
    gameY = toGameAxis(std::clamp(windowY, y, y + height - 1), y, height, gameHeight);
}
