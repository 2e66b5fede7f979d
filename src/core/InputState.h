#pragma once

#include <array>
#include <cstdint>

#include "core/Vector.h"

namespace Brinmoor {

// The keyboard and mouse as the screens see them in a frame. Events write
// it as they arrive; endFrame closes the frame so "newly pressed" means
// pressed since the previous update. A press that began since the previous
// update reads as held for that update even if it has already ended: a
// tap-to-click touchpad or a quick key press sends both events between two
// frames, and the player still meant it.
class InputState {
public:
    // Room for every code the kit sends: the bytes, and the special keys
    // (the arrows among them) just above them.
    static constexpr int keyCount = 512;

    InputState() = default;
    // Copied only on purpose, with the game it belongs to; never passed by value.
    explicit InputState(const InputState&) = default;
    InputState& operator=(const InputState&) = delete;

    void keyPressed(int key);
    void keyReleased(int key);
    void mousePressed(int x, int y);
    void mouseReleased();
    // The pointer moved with no button held (a mouse, never a finger).
    void mouseMoved(int x, int y);
    // The window lost the keyboard: its releases will go elsewhere, so every
    // key and the button are let go now, and the next update is told.
    void loseFocus();
    void endFrame();

    bool isMenuSelect() const;
    bool isMenuUp() const;
    bool isMenuDown() const;
    // Either letter case of `letter` (given in lower case) is newly pressed:
    // the game's one-key commands work with Caps Lock or Shift too.
    bool isLetterPressed(char letter) const;
    // The key is newly pressed; false for codes outside the tables.
    bool isKeyPressed(int key) const;

    // The press position plus an offset latched at the first call while the
    // button is held; (0, 0, 0) when no button is held and none was pressed
    // since the previous update.
    Vector mousePosition(const Vector& offset);
    // Consumes a pending press: a push of length 70 from the pressed level
    // point towards `target`, or (0, 0, 0).
    Vector takeClickImpulse(const Vector& target, const Vector& offset);

    std::array<std::uint8_t, keyCount> previousKeys{};
    std::array<std::uint8_t, keyCount> currentKeys{};
    // A key that was up went down since the previous update, whether or not
    // it was released since.
    std::array<std::uint8_t, keyCount> keysPressedSinceUpdate{};
    bool mouseDown = false;
    bool mousePressedSinceUpdate = false;
    // The focus went since the previous update.
    bool focusLost = false;
    bool clickPending = false;
    int mouseX = -1;
    int mouseY = -1;
    Vector anchor;
    // Presses and pointer moves so far: a screen that notes them can tell a
    // press it saw begin from one that began under another screen.
    int pressCount = 0;
    int moveCount = 0;
    int pointerX = -1;
    int pointerY = -1;

private:
    bool held(int key) const { return currentKeys[key] || keysPressedSinceUpdate[key]; }
    bool newlyPressed(int key) const {
        return keysPressedSinceUpdate[key] || (currentKeys[key] && !previousKeys[key]);
    }
};

}  // namespace Brinmoor
