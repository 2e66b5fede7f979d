#pragma once

#include <cmath>
#include <string>

namespace Brinmoor {

// How the player wants the screens drawn (the Options screen's choices),
// and the names of their own keys where a screen names one; the screens
// read it through their manager. It changes what is drawn and never what
// the game does, so a run plays the same under any look.
struct ScreenLook {
    // No flashing score, no swaying or sliding menus, overlays without fades.
    bool reduceMotion = false;
    // Text of the score, the hints and the menus: 1 or 1.5.
    float textScale = 1.0f;
    // Fire, smoke and stars ringed in a clear outline.
    bool outlines = false;
    // The game's pace in per cent: below 100 a level says it is assisted.
    int speed = 100;
    std::string restartKey = "R";
    std::string restartButton = "Back";

    // A font size at the player's text size, in whole pixels.
    int scaled(int size) const { return static_cast<int>(std::lround(static_cast<float>(size) * textScale)); }
};

}  // namespace Brinmoor
