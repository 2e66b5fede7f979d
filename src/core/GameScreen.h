#pragma once

#include "core/GameTexture.h"
#include "core/InputState.h"

namespace Brinmoor {

class ScreenManager;

enum ScreenState { TransitionOn = 0, Active = 1, TransitionOff = 2, Hidden = 3 };

// Common base of everything the game shows. Screens are program-wide objects
// or members of other objects; the manager only refers to them, by address.
class GameScreen {
public:
    GameScreen() = default;
    // A copy or an assignment takes the other screen's state but not its
    // place: the link to a manager belongs to the object on the stack.
    GameScreen(const GameScreen& other);
    GameScreen& operator=(const GameScreen& other);
    // A screen that goes away leaves its manager's stack and queue.
    virtual ~GameScreen();

    virtual void loadContent() {}
    virtual void unloadContent() {}
    // The transition state machine; `frame` is the application's frame number.
    virtual void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen);
    virtual void handleInput(InputState& input) { (void)input; }
    virtual void draw(int frame) { (void)frame; }
    // Whether its drawing now hides the whole window behind opaque pictures
    // at full opacity: the screens below it are then not drawn at all.
    virtual bool coversWindow() const { return false; }

    void exitScreen() { isExiting = true; }
    bool isActive() const;
    int transitionAlpha() const;

    bool isExiting = false;
    bool otherScreenHasFocus = false;
    int transitionOnTime = 0;
    int transitionOffTime = 0;
    float transitionPosition = 1.0f;
    ScreenState state = TransitionOn;
    GameTexture background;
    ScreenManager* manager = nullptr;
};

}  // namespace Brinmoor
