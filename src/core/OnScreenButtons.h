#pragma once

#include <vector>

#include "core/GameTexture.h"
#include "core/InputState.h"

namespace Brinmoor {

// Keys drawn on the screen, for a player with only a finger: small round
// buttons in the picture's top-right corner for the keys a phone lacks. A
// press on one goes no further, so it never pushes the snowflake; at the
// next update its key is down for that one frame, so every screen answers
// the button exactly as it answers the key. Full screen, which no screen
// handles, goes to the kit. Shown only on a touch screen until a key is
// pressed: a player with a keyboard keeps the key line.
class OnScreenButtons {
public:
    enum class Button { pause, restart, sound, fullScreen };
    static constexpr int size = 72;  // the pictures' own size, game pixels
    static constexpr int gap = 14;
    static constexpr int margin = 14;
    static constexpr int gameWidth = 960;

    // The pictures; only worth loading where the buttons can show.
    void loadContent();
    bool isShown() const { return touchScreen && !keyboardUsed; }
    // The buttons in the corner from the next press on, left to right.
    void setButtons(const std::vector<Button>& buttons) { shown = buttons; }
    // The shown button under a game pixel, as an index into `shown`, or -1.
    int buttonAt(int x, int y) const;
    // Takes a press on a shown button; false leaves it to the game.
    bool press(int x, int y);
    // Takes the release of a press that press() took.
    bool release();
    // Around the frame's update: the tapped button's key goes down before
    // it and up after it, before the input's frame closes.
    void beginFrame(InputState& input);
    void endFrame(InputState& input);
    // The key a tap pressed for this frame's update, or -1.
    int keyPressedThisFrame() const { return keyDown; }
    void draw(bool muted);

    // The key a button stands for, or -1 for one the kit handles.
    static int keyOf(Button button);

    bool touchScreen = false;
    bool keyboardUsed = false;
    std::vector<Button> shown;

private:
    bool holding = false;  // the press that is down was taken here
    bool tapped = false;
    Button tappedButton = Button::pause;
    int keyDown = -1;  // the key pressed for this frame, or -1
    GameTexture pause;
    GameTexture restart;
    GameTexture sound;
    GameTexture muted;
    GameTexture fullScreen;
};

}  // namespace Brinmoor
