#pragma once

#include "core/Vector.h"
#include "platform/ofGamepad.h"

namespace Brinmoor {

// What a pad means to the game. Its buttons stand for keys the game already
// has, so a run played with a pad is an ordinary run of key events (the
// push excepted: it is a press at the aim marker's point, as a click there).
// The stick moves through menus and aims in a level.
class PadControls {
public:
    enum class Where { Menu, Level };

    // The key a button stands for where the player is; -1 for none. In a
    // level, South pushes (the program presses at the marker) and has no key.
    static int keyFor(ofPadButton button, Where where);

    // Takes the stick's new position. The aim follows it while it leans and
    // stays where it was when the stick goes back to rest.
    void stickMoved(float x, float y);
    // The menu move the stick made by leaning up or down past half its
    // travel since it was last upright: 'w', 's', or 0 for none.
    int takeMenuMove();

    // From the snowflake towards the marker, of length 1; below it at first,
    // so the first push goes up.
    Vector aim{0, 1, 0};
    // The pad was the last thing the player used (not the keyboard, the
    // mouse or a finger): the marker and the pad's key line show.
    bool inUse = false;

private:
    int leaning = 0;  // -1 up, 1 down, 0 upright
    int pendingMove = 0;
};

}  // namespace Brinmoor
