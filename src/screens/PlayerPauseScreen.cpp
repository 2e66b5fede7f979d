#include "screens/PlayerPauseScreen.h"

#include "core/ScreenManager.h"
#include "platform/ofBaseApp.h"
#include "platform/ofSoundPlayer.h"

namespace Brinmoor {

// The message font has the Latin-1 glyphs only, so a plain hyphen.
const char* const PlayerPauseScreen::text = "Paused - click to go on";

bool isPauseKey(const InputState& input) {
    return input.isKeyPressed(OF_KEY_ESC) || input.isLetterPressed('p');
}

PlayerPauseScreen::PlayerPauseScreen() : PauseScreen(text, GameSprite()) {}

void PlayerPauseScreen::loadContent() {
    PauseScreen::loadContent();
    ofSoundSetPaused(true);
    isOpen = true;
}

// Every way off the stack that unloads comes here: the click, the keys.
void PlayerPauseScreen::unloadContent() {
    ofSoundSetPaused(false);
    isOpen = false;
}

void PlayerPauseScreen::handleInput(InputState& input) {
    if (isPauseKey(input) && manager != nullptr)
        manager->removeScreen(*this);
    else
        PauseScreen::handleInput(input);
    // The pause is over from the frame it is closed in: the level below
    // counts that frame as running, though the overlay leaves after the walk.
    if (manager != nullptr && manager->isLeaving(*this)) isOpen = false;
}

}  // namespace Brinmoor
