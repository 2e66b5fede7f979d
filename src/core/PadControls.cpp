/*
 * Translates a gamepad into keys the game already answers. Buttons go through a lookup that
 * depends on where the player is; the stick goes through a latch that makes one menu key of one
 * lean. stickMoved() stores that key and takeMenuMove() hands it out once.
 */
#include "core/PadControls.h"

#include <cmath>

#include "platform/ofBaseApp.h"

namespace Brinmoor {

namespace {
// Past half the stick's travel a lean counts as a menu move; back inside a
// third it is upright again, so a stick held near the line moves once.
constexpr float leanIn = 0.5f;
constexpr float leanOut = 0.33f;
constexpr int menuUp = 'w';
constexpr int menuDown = 's';
}  // namespace

int PadControls::keyFor(ofPadButton button, Where where) {
    // Each case here returns, so a level never falls through to the menu's keys: Start is 'p' in a
    // level but Return in a menu.
    if (where == Where::Level) {
        switch (button) {
            case ofPadButton::Start:
                return 'p';
            case ofPadButton::Back:
                return 'r';
            case ofPadButton::North:
                return 'g';
            default:
                return -1;
        }
    }
    switch (button) {
        case ofPadButton::South:
        case ofPadButton::Start:
            return OF_KEY_RETURN;
        case ofPadButton::East:
        case ofPadButton::Back:
            return OF_KEY_ESC;
        case ofPadButton::West:
            return 'b';
        case ofPadButton::Up:
            return 'w';
        case ofPadButton::Down:
            return 's';
        case ofPadButton::Left:
            return OF_KEY_LEFT;
        case ofPadButton::Right:
            return OF_KEY_RIGHT;
        default:
            return -1;
    }
}

void PadControls::stickMoved(float x, float y) {
    const double length = std::hypot(x, y);
    // A stick at rest has length 0 and is skipped, which avoids dividing by zero and keeps the
    // last aim. A lean of (0.3, 0.4) has length 0.5 and aims at (0.6, 0.8).
    if (length > 0) aim = Vector(x / length, y / length, 0);
    // Needs an upright stick and a mostly vertical lean. A stick thrown from up to down with no
    // position near the middle reported in between makes no second move.
    if (leaning == 0 && std::fabs(y) >= leanIn && std::fabs(y) > std::fabs(x)) {
        leaning = y < 0 ? -1 : 1;
        pendingMove = y < 0 ? menuUp : menuDown;
    } else if (std::fabs(y) < leanOut) {
        leaning = 0;
    }
}

int PadControls::takeMenuMove() {
    const int move = pendingMove;
    // Only one move is held: a newer lean replaces one not yet taken.
    pendingMove = 0;
    return move;
}

}  // namespace Brinmoor
