/*
 * Turns a tap on the corner row into a key held for one update. press() only remembers the button;
 * the next beginFrame() puts its key down in the InputState, or toggles full screen, and
 * endFrame() lets it up, so the two calls must enclose the screens' update. buttonAt() and draw()
 * work out the row by the same sum, which keeps the touch areas under the pictures.
 */
#include "core/OnScreenButtons.h"

#include "platform/ofAppRunner.h"
#include "platform/ofGraphics.h"

namespace Brinmoor {

void OnScreenButtons::loadContent() {
    pause = GameTexture("Textures//button_pause.png");
    restart = GameTexture("Textures//button_restart.png");
    sound = GameTexture("Textures//button_sound.png");
    muted = GameTexture("Textures//button_muted.png");
    fullScreen = GameTexture("Textures//button_fullscreen.png");
}

int OnScreenButtons::keyOf(Button button) {
    switch (button) {
        case Button::pause:
            return 'p';
        case Button::restart:
            return 'r';
        case Button::sound:
            return 'm';
        case Button::fullScreen:
            break;
    }
    return -1;
}

// Right-aligned, so the buttons shown everywhere keep their place when the
// ones for play join them on the left.
int OnScreenButtons::buttonAt(int x, int y) const {
    if (!isShown() || y < margin || y >= margin + size) return -1;
    const int count = static_cast<int>(shown.size());
    // With three buttons the row starts at 960 - 14 - 216 - 28 = 702, so they cover x 702 to 773,
    // 788 to 859 and 874 to 945. A press in a gap hits none.
    const int left = gameWidth - margin - count * size - (count - 1) * gap;
    for (int i = 0; i < count; ++i) {
        const int buttonLeft = left + i * (size + gap);
        if (x >= buttonLeft && x < buttonLeft + size) return i;
    }
    return -1;
}

bool OnScreenButtons::press(int x, int y) {
    const int index = buttonAt(x, y);
    if (index < 0) return false;
    // Kept apart from tapped, which the next beginFrame() clears: the finger may lift several
    // frames later. A second tap before that update replaces the first.
    holding = true;
    tapped = true;
    tappedButton = shown[index];
    return true;
}

bool OnScreenButtons::release() {
    const bool taken = holding;
    holding = false;
    return taken;
}

void OnScreenButtons::beginFrame(InputState& input) {
    if (!tapped) return;
    tapped = false;
    const int key = keyOf(tappedButton);
    if (key < 0) {
        ofToggleFullscreen();
        return;
    }
    // A key already held needs no help.
    if (input.currentKeys[key] != 0) return;
    input.keyPressed(key);
    // Set only when the press was made here, so endFrame() leaves a key the player is holding
    // alone.
    keyDown = key;
}

void OnScreenButtons::endFrame(InputState& input) {
    if (keyDown < 0) return;
    input.keyReleased(keyDown);
    keyDown = -1;
}

void OnScreenButtons::draw(bool isMuted) {
    if (!isShown()) return;
    ofSetColor(255, 255, 255, 255);
    const int count = static_cast<int>(shown.size());
    const int left = gameWidth - margin - count * size - (count - 1) * gap;
    for (int i = 0; i < count; ++i) {
        GameTexture* picture = &pause;
        switch (shown[i]) {
            case Button::pause:
                picture = &pause;
                break;
            case Button::restart:
                picture = &restart;
                break;
            case Button::sound:
                picture = isMuted ? &muted : &sound;
                break;
            case Button::fullScreen:
                picture = &fullScreen;
                break;
        }
        picture->draw(left + i * (size + gap), margin, size, size);
    }
}

}  // namespace Brinmoor
