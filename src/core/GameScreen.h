#pragma once

#include "core/GameTexture.h"
#include "core/InputState.h"

namespace Brinmoor {

class ScreenManager;

enum ScreenState { TransitionOn = 0, Active = 1, TransitionOff = 2, Hidden = 3 };

// Program-wide counter that numbers screens as they are constructed.
extern int nextScreenId;

// Common base of everything the game shows. Screens are program-wide objects
// or members of other objects; the manager only refers to them.
class GameScreen {
public:
    GameScreen();
    // A copy is a new screen with its own id: the manager tells screens apart
    // by id. Assignment, which fills a screen in place, takes the source's id.
    GameScreen(const GameScreen& other);
    GameScreen& operator=(const GameScreen&) = default;
    // Not virtual: screens are never destroyed through a base pointer.
    ~GameScreen() = default;

    virtual void loadContent() {}
    virtual void unloadContent() {}
    // The transition state machine; `frame` is the application's frame number.
    virtual void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen);
    virtual void handleInput(InputState& input) { (void)input; }
    virtual void draw(int frame) { (void)frame; }

    void exitScreen() { isExiting = true; }
    bool isActive() const;
    int transitionAlpha() const;

    int id;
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
