#pragma once

#include <vector>

#include "core/GameScreen.h"
#include "core/GameTexture.h"
#include "core/InputState.h"

namespace Brinmoor {

// The screen stack, bottom first. Updated top down once per frame: the
// topmost screen that is on takes the input and covers those below it.
// The manager never owns or deletes its screens.
class ScreenManager {
public:
    void addScreen(GameScreen& screen);
    void removeScreen(GameScreen& screen);
    void clearAll();
    void update(int frame, InputState& input);
    void draw(int frame);
    void drawFade(int alpha);

    std::vector<GameScreen*> screens;
    std::vector<GameScreen*> screensToUpdate;
    std::vector<int> pendingRemovals;
    GameTexture fadeTexture;

private:
    void removeById(int id);
};

}  // namespace Brinmoor
