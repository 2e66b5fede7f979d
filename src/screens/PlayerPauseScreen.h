#pragma once

#include <array>

#include "core/InputState.h"
#include "screens/Panel.h"
#include "screens/PauseScreen.h"

namespace Brinmoor {

// The pause the player asks for with Esc or P, or that a lost focus opens. It
// stops the level the way a hint does, by covering it, and holds every sound
// while it is up. A panel in the middle offers Resume, Restart, Options and
// Quit to menu: Up and Down (or w and s) move the selection, Enter or Space chooses
// it, a press on an entry chooses that entry. Esc or P resume, R restarts.
//
// A press anywhere else does nothing: the click that brings a window back
// into focus must not start the level again, nor push the snowflake once it
// has. The pointer over an entry lights it, but only the keys move the
// selection that Enter takes: a run records keys and presses, never where
// the pointer rests, and a best run must replay to the same choices.
//
// The panel only says what was chosen; the level, which owns the panel, does
// it (a restart or a quit changes the level itself).
class PlayerPauseScreen : public PauseScreen {
public:
    enum class Choice { none, resume, restart, options, quit };
    static constexpr int entryCount = 4;
    static const char* const text;       // "Paused", the panel's title
    static const char* const traceName;  // "Paused - click to go on"
    static const std::array<const char*, entryCount> entryNames;
    static constexpr int panelWidth = 400;
    static constexpr int panelHeight = 380;
    static constexpr int rowWidth = 300;
    static constexpr int rowHeight = 54;

    PlayerPauseScreen();

    // Rasterises the panel's fonts, for the menu to do while it starts.
    static void prepareFonts();
    void loadContent() override;
    void unloadContent() override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;

    // The entry whose row holds a game pixel, or -1.
    static int entryAt(int x, int y);
    // The top of an entry's row.
    static int rowTop(int index);

    // Between being added to the stack and taken off it.
    bool isOpen = false;
    // The entry the keys stand on; Resume each time the panel opens.
    int selected = 0;
    // The entry under the pointer, or -1.
    int hovered = -1;
    // What the player chose in the frame the panel closed (or, for Options,
    // opened the Options screen over it); the level takes it.
    Choice chosen = Choice::none;
    ofTrueTypeFont titleFont;
    ofTrueTypeFont entryFont;
    float fontScale = 1.0f;  // the text size the fonts were loaded at

private:
    void choose(Choice choice);

    Panel panel;
    Panel selectedRow;
    Panel hoveredRow;
};

// The keys that open (and close) the pause.
bool isPauseKey(const InputState& input);

}  // namespace Brinmoor
