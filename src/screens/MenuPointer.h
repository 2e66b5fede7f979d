#pragma once

#include "core/InputState.h"

namespace Brinmoor {

// What a menu makes of a mouse or a finger: which presses and pointer moves
// are new to it since it last looked. InputState counts both; a menu notes
// the counts each time it takes the input, so a press that began under an
// earlier screen (the click that closed the level's end, still held when
// the menu comes back) is never taken for a choice. Any screen of entries
// (the title menu, a level select) keeps one and asks it once per frame.
class MenuPointer {
public:
    struct News {
        bool pressed = false;  // a press began since the last look, at (pressX, pressY)
        int pressX = 0;
        int pressY = 0;
        bool moved = false;  // the pointer moved since the last look, to (moveX, moveY)
        int moveX = 0;
        int moveY = 0;
    };

    // The next look only takes note of what came before it.
    void forget() { looked = false; }
    News look(const InputState& input);

private:
    bool looked = false;
    int pressesSeen = 0;
    int movesSeen = 0;
};

}  // namespace Brinmoor
