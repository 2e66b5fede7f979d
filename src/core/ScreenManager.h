#pragma once

#include <functional>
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
    // Runs `action` at the end of the current (or next) update, after the
    // walk over the stack has returned: for a screen change that would
    // destroy the screen or sprite asking for it.
    void defer(std::function<void()> action);

    std::vector<GameScreen*> screens;
    std::vector<GameScreen*> screensToUpdate;
    std::vector<int> pendingRemovals;
    std::vector<std::function<void()>> deferred;
    GameTexture fadeTexture;

private:
    void removeById(int id);
    void runDeferred();
};

}  // namespace Brinmoor
