#include "platform/ofCanvasFit.h"

#include <algorithm>
#include <cmath>

#include "platform/ofBaseApp.h"

ofCanvasFit ofCanvasFit::fit(double canvasWidth, double canvasHeight, int gameWidth, int gameHeight) {
    ofCanvasFit f;
    if (!(canvasWidth > 0) || !(canvasHeight > 0) || gameWidth <= 0 || gameHeight <= 0) return f;
    f.scale = std::min(canvasWidth / gameWidth, canvasHeight / gameHeight);
    f.x = (canvasWidth - gameWidth * f.scale) / 2;
    f.y = (canvasHeight - gameHeight * f.scale) / 2;
    return f;
}

void ofCanvasFit::toGame(double canvasX, double canvasY, int gameWidth, int gameHeight, int& gameX,
                         int& gameY) const {
    const auto one = [&](double at, double origin, int size) {
        const double g = (at - origin) / scale;
        // NaN and infinities from a broken event land at the picture's edge too.
        if (!(g >= 0)) return 0;
        if (!(g < size)) return size - 1;
        return static_cast<int>(std::floor(g));
    };
    gameX = one(canvasX, x, gameWidth);
    gameY = one(canvasY, y, gameHeight);
}

int ofKeyFromDomKey(const std::string& key) {
    if (key.size() == 1) {
        const auto c = static_cast<unsigned char>(key[0]);
        return c >= 32 && c < 127 ? c : -1;
    }
    struct Named {
        const char* name;
        int code;
    };
    static const Named named[] = {{"Enter", OF_KEY_RETURN},  {"Escape", OF_KEY_ESC},
                                  {"Backspace", 8},          {"Tab", 9},
                                  {"Delete", 127},           {"ArrowLeft", OF_KEY_LEFT},
                                  {"ArrowUp", OF_KEY_UP},    {"ArrowRight", OF_KEY_RIGHT},
                                  {"ArrowDown", OF_KEY_DOWN}};
    for (const Named& n : named)
        if (key == n.name) return n.code;
    return -1;
}
