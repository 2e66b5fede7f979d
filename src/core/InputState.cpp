#include "core/InputState.h"

#include "platform/ofBaseApp.h"

namespace Brinmoor {

namespace {
bool inRange(int key) {
    return key >= 0 && key < InputState::keyCount;
}
}  // namespace

// Only a key that was up makes a press: a repeat of a held key is none, but
// a key let go and pressed again within one frame is a second tap.
void InputState::keyPressed(int key) {
    if (!inRange(key)) return;
    if (!currentKeys[key]) keysPressedSinceUpdate[key] = 1;
    currentKeys[key] = 1;
}

void InputState::keyReleased(int key) {
    if (inRange(key)) currentKeys[key] = 0;
}

void InputState::mousePressed(int x, int y) {
    mouseX = x;
    mouseY = y;
    mouseDown = true;
    mousePressedSinceUpdate = true;
    clickPending = true;
    pressCount += 1;
}

void InputState::mouseReleased() {
    mouseDown = false;
}

void InputState::mouseMoved(int x, int y) {
    pointerX = x;
    pointerY = y;
    moveCount += 1;
}

// A press that began since the last update still counts for it, like any
// other press released before the update.
void InputState::loseFocus() {
    currentKeys.fill(0);
    mouseDown = false;
    focusLost = true;
}

// The previous table takes the keys as they are now, not as the frame saw
// them: a key tapped within one frame is up again, so its next press is new.
void InputState::endFrame() {
    previousKeys = currentKeys;
    keysPressedSinceUpdate.fill(0);
    mousePressedSinceUpdate = false;
    focusLost = false;
}

bool InputState::isMenuSelect() const {
    return held(13) || held(32);
}

bool InputState::isMenuUp() const {
    return newlyPressed(OF_KEY_UP) || newlyPressed('w');
}

bool InputState::isMenuDown() const {
    return newlyPressed(OF_KEY_DOWN) || newlyPressed('s');
}

bool InputState::isKeyPressed(int key) const {
    return inRange(key) && newlyPressed(key);
}

bool InputState::isLetterPressed(char letter) const {
    const int lower = static_cast<unsigned char>(letter);
    return isKeyPressed(lower) || isKeyPressed(lower - 'a' + 'A');
}

Vector InputState::mousePosition(const Vector& offset) {
    if (!mouseDown && !mousePressedSinceUpdate) return Vector(0, 0, 0);
    if (anchor.x == 0 && anchor.y == 0 && anchor.z == 0) anchor = offset;
    return Vector(mouseX + anchor.x, mouseY + anchor.y, 0);
}

Vector InputState::takeClickImpulse(const Vector& target, const Vector& offset) {
    if (!clickPending) return Vector(0, 0, 0);
    const Vector d = target - offset - Vector(mouseX, mouseY, 0);
    clickPending = false;
    anchor = Vector(0, 0, 0);
    const double len = d.length();
    // A press exactly on the target has no direction: no push.
    if (len == 0) return Vector(0, 0, 0);
    return d / len * 70.0;
}

}  // namespace Brinmoor
