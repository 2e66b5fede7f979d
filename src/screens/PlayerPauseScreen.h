#pragma once

#include "core/InputState.h"
#include "screens/PauseScreen.h"

namespace Brinmoor {

// The pause the player asks for with Esc or P. It stops the level the way a
// hint does, by covering it, and holds every sound while it is up. A click,
// Esc or P goes on.
class PlayerPauseScreen : public PauseScreen {
public:
    static const char* const text;  // "Paused - click to go on"

    PlayerPauseScreen();

    void loadContent() override;
    void unloadContent() override;
    void handleInput(InputState& input) override;

    // Between being added to the stack and taken off it.
    bool isOpen = false;
};

// The keys that open (and close) the pause.
bool isPauseKey(const InputState& input);

}  // namespace Brinmoor
