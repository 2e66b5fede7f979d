#pragma once

#include "platform/ofGamepad.h"

// The application object the kit's loop calls. Every callback does nothing
// unless overridden.
class ofBaseApp {
public:
    virtual ~ofBaseApp() = default;

    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}

    virtual void keyPressed(int key) { (void)key; }
    virtual void keyReleased(int key) { (void)key; }
    // Text typed, as UTF-8, after the key press that made it (a key with
    // Shift or the layout's own characters: what a text field takes, where
    // keyPressed has only the key).
    virtual void textTyped(const char* text) { (void)text; }
    virtual void mouseMoved(int x, int y) { (void)x, (void)y; }
    virtual void mousePressed(int x, int y, int button) { (void)x, (void)y, (void)button; }
    virtual void mouseReleased(int x, int y, int button) { (void)x, (void)y, (void)button; }
    virtual void windowResized(int w, int h) { (void)w, (void)h; }
    // The window (or the page) lost the keyboard's focus. The back end has
    // forgotten which keys and button were down: their releases go elsewhere.
    virtual void windowFocusLost() {}

    // A pad's button went down or up; the pad that sent it is the one that
    // plays from now on.
    virtual void padPressed(ofPadButton button) { (void)button; }
    virtual void padReleased(ofPadButton button) { (void)button; }
    // The playing pad's left stick moved: each axis from -1 to 1, right and
    // down positive, (0, 0) inside the dead zone.
    virtual void padStickMoved(float x, float y) { (void)x, (void)y; }
};

// Key codes of the special keys: the window's own codes moved above the byte
// range, so they never collide with printable characters.
constexpr int OF_KEY_MODIFIER = 0x0100;
constexpr int OF_KEY_LEFT = 100 | OF_KEY_MODIFIER;
constexpr int OF_KEY_UP = 101 | OF_KEY_MODIFIER;
constexpr int OF_KEY_RIGHT = 102 | OF_KEY_MODIFIER;
constexpr int OF_KEY_DOWN = 103 | OF_KEY_MODIFIER;
constexpr int OF_KEY_BACKSPACE = 8;
constexpr int OF_KEY_RETURN = 13;
constexpr int OF_KEY_ESC = 27;

// The mouse buttons that press: left, middle and right (0, 1, 2), as every
// back end numbers them. Above them come the wheel's steps, sideways
// scrolling and back and forward, which a touchpad's swipe sends in streams;
// the back ends drop those.
constexpr bool ofIsPressButton(int button) {
    return button >= 0 && button <= 2;
}
