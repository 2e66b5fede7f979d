/*
 * Turns the sampled state of the browser's gamepads into press, release and stick calls on the
 * app. Each poll compares a fresh sample with what the slot held before, so the app hears only of
 * changes. Held buttons are kept per slot, while the last reported stick position is shared by all
 * slots and goes with the one in `playing`.
 */
#include "platform/web/ofWebPads.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "platform/ofBaseApp.h"

namespace {
// The standard mapping's button numbers, in the order of ofPadButton.
constexpr int standardButtons[ofPadButtonCount] = {0, 1, 2, 3, 8, 9, 12, 13, 14, 15};
}  // namespace

// A pad that goes away lets go of what it held, so nothing stays pressed.
void ofWebPads::release(Pad& pad, ofBaseApp& app) {
    // `held` is indexed by the standard button number, not by ofPadButton: b = 4 looks at held[8].
    // The reset comes last because it wipes these bits.
    for (int b = 0; b < ofPadButtonCount; ++b)
        if (pad.held[static_cast<std::size_t>(standardButtons[b])])
            app.padReleased(static_cast<ofPadButton>(b));
    pad = Pad();
}

void ofWebPads::poll(ofBaseApp& app) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < maxPads; ++i) {
        Pad& pad = pads[static_cast<std::size_t>(i)];
        EmscriptenGamepadEvent state{};
        const bool there = i < count &&
                           emscripten_get_gamepad_status(i, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
                           state.connected && std::strcmp(state.mapping, "standard") == 0;
        if (!there) {
            if (pad.seen) release(pad, app);
            if (playing == i) {
                playing = -1;
                if (reportedX != 0 || reportedY != 0) app.padStickMoved(0, 0);
                reportedX = reportedY = 0;
            }
            continue;
        }
        pad.seen = true;
        for (int b = 0; b < ofPadButtonCount; ++b) {
            const int index = standardButtons[b];
            // A button beyond the pad's count reads as up.
            const bool down = index < state.numButtons && state.digitalButton[index] != 0;
            if (pad.held[static_cast<std::size_t>(index)] == down) continue;
            pad.held[static_cast<std::size_t>(index)] = down;
            if (down) playing = i;
            if (down)
                app.padPressed(static_cast<ofPadButton>(b));
            else
                app.padReleased(static_cast<ofPadButton>(b));
        }
        if (state.numAxes < 2) continue;
        pad.x = static_cast<float>(state.axis[0]);
        pad.y = static_cast<float>(state.axis[1]);
        const bool outside = std::hypot(pad.x, pad.y) > ofPadDeadZone;
        // A stick at rest is passed over unless its pad is the one playing, which goes on so that
        // its return to (0, 0) is reported.
        if (i != playing && !outside) continue;
        playing = i;
        const float x = outside ? pad.x : 0;
        const float y = outside ? pad.y : 0;
        if (x == reportedX && y == reportedY) continue;
        reportedX = x;
        reportedY = y;
        app.padStickMoved(x, y);
    }
}
