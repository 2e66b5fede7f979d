#pragma once

// Where the game's fixed-size picture sits in a window of any size: scaled
// by one factor to the largest size that fits, centred, with bars on the
// sides the picture does not fill. Window pixels have the origin top left.
struct ofLetterbox {
    int x = 0;  // the picture's rectangle in window pixels
    int y = 0;
    int width = 0;
    int height = 0;
    int gameWidth = 0;
    int gameHeight = 0;

    // Maps a window pixel to the game pixel shown there. False on a bar (or
    // when the window is too small to show anything); the outputs are then
    // left unchanged.
    bool toGame(int windowX, int windowY, int& gameX, int& gameY) const;
    // The same mapping, with points on a bar moved to the nearest edge of
    // the picture: for events whose position does not decide anything.
    void toGameClamped(int windowX, int windowY, int& gameX, int& gameY) const;
};

ofLetterbox ofFitLetterbox(int gameWidth, int gameHeight, int windowWidth, int windowHeight);
