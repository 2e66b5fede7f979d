/*
 * Turns running counts of presses and moves into news by comparing them with the counts noted at
 * the last look.
 */
#include "screens/MenuPointer.h"

namespace Brinmoor {

MenuPointer::News MenuPointer::look(const InputState& input) {
    News news;
    if (looked) {
        // A count going from 3 to 5 still gives one press.
        news.pressed = input.pressCount != pressesSeen;
        news.moved = input.moveCount != movesSeen;
    }
    looked = true;
    pressesSeen = input.pressCount;
    movesSeen = input.moveCount;
    news.pressX = input.mouseX;
    news.pressY = input.mouseY;
    news.moveX = input.pointerX;
    news.moveY = input.pointerY;
    return news;
}

}  // namespace Brinmoor
