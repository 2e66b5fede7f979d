#pragma once

#include <string>

// Where the game's picture lies on a page's canvas of another size: scaled
// to fit whole, centred, with bars on the two sides or above and below.
struct ofCanvasFit {
    double x = 0;  // left and top of the picture on the canvas
    double y = 0;
    double scale = 1;  // canvas units per game pixel

    static ofCanvasFit fit(double canvasWidth, double canvasHeight, int gameWidth, int gameHeight);

    // The game pixel under a canvas point, held inside the game's picture: a
    // press on a bar counts at the nearest edge.
    void toGame(double canvasX, double canvasY, int gameWidth, int gameHeight, int& gameX, int& gameY) const;
};

// The kit's key code for a DOM KeyboardEvent `key` value: printable ASCII
// characters as themselves, Enter, Escape, Backspace, Tab and Delete as
// their control codes, arrows as OF_KEY_*; -1 for keys the game has no code for.
int ofKeyFromDomKey(const std::string& key);
