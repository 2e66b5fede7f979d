#pragma once

#include <string>

#include "platform/ofLetterbox.h"

// Where the game's picture lies on a page's canvas. The canvas's drawing
// buffer is letterboxed exactly as a desktop window is (ofLetterbox), so
// both back ends draw the picture and map presses the same way; the page's
// events come in CSS pixels, which are first scaled to the buffer's.
struct ofCanvasFit {
    ofLetterbox box;  // in the drawing buffer's pixels
    double bufferPerCssX = 1;
    double bufferPerCssY = 1;

    static ofCanvasFit fit(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight,
                           int gameWidth, int gameHeight);

    // The game pixel under a CSS point of the canvas. False on a bar, as on
    // the desktop, and for points no real event has (NaN, infinities); the
    // outputs are then left unchanged.
    bool toGame(double cssX, double cssY, int& gameX, int& gameY) const;
};

// The kit's key code for a DOM KeyboardEvent `key` value: printable ASCII
// characters as themselves, Enter, Escape, Backspace, Tab and Delete as
// their control codes, arrows as OF_KEY_*; -1 for keys the game has no code for.
int ofKeyFromDomKey(const std::string& key);
