/*
 * Turns browser input into the game's terms: canvas points into game pixels, and DOM key names
 * into key codes. fit works out the letterbox and the CSS-to-buffer scale, and toGame applies the
 * scale first, then the letterbox, so a change of any size needs a new fit.
 */
#include "platform/ofCanvasFit.h"

#include <cmath>

#include "platform/ofBaseApp.h"

ofCanvasFit ofCanvasFit::fit(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight,
                             int gameWidth, int gameHeight) {
    ofCanvasFit f;
    f.box = ofFitLetterbox(gameWidth, gameHeight, bufferWidth, bufferHeight);
    // A canvas with no laid-out size (hidden, say) is taken one to one.
    if (cssWidth > 0 && cssHeight > 0 && std::isfinite(cssWidth) && std::isfinite(cssHeight)) {
        // A buffer 1600 pixels wide shown at 800 CSS pixels gives 2, so toGame takes CSS x 10.4 to
        // buffer pixel 20.
        f.bufferPerCssX = bufferWidth / cssWidth;
        f.bufferPerCssY = bufferHeight / cssHeight;
    }
    return f;
}

bool ofCanvasFit::toGame(double cssX, double cssY, int& gameX, int& gameY) const {
    // A plain cast would turn -0.5 into 0 and count a point just outside as the first pixel.
    const double x = std::floor(cssX * bufferPerCssX);
    const double y = std::floor(cssY * bufferPerCssY);
    // Anything outside the buffer is on no picture; this also keeps the
    // conversion to int defined.
    if (!(x >= 0 && x < box.x + box.width && y >= 0 && y < box.y + box.height)) return false;
    return box.toGame(static_cast<int>(x), static_cast<int>(y), gameX, gameY);
}

int ofKeyFromDomKey(const std::string& key) {
    // The size is in bytes: an accented letter takes more than one in UTF-8, matches no name below
    // and gives -1.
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
