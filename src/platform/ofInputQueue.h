#pragma once

#include <cstddef>
#include <deque>

#include "platform/ofGamepad.h"

class ofBaseApp;

// One input event waiting for its frame: what the player did and the frame
// it arrives before. Frames count from 1; an event for frame N reaches the
// game after frame N - 1 is drawn and before the N-th update.
struct ofInputEvent {
    enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, PadDown, PadUp, PadStick, FocusLost };

    int frame = 1;
    Kind kind = Kind::KeyDown;
    int code = 0;  // KeyDown, KeyUp: the kit's key code; PadDown, PadUp: the ofPadButton
    int x = 0;     // MouseDown, MouseUp: where, in the pixels of whoever queued it
    int y = 0;
    int button = 0;    // MouseDown, MouseUp: the mouse button
    float stickX = 0;  // PadStick: the left stick
    float stickY = 0;
};

// The kit's one queue of input events that arrive at frame boundaries: the
// headless loop, the browser window's scheduled input, the simulator's
// script and a watched run all wait in one of these. Events leave in the
// order of their frames, and those of one frame in the order they were
// queued, whenever each was queued; an event for a frame already past
// arrives at the next boundary.
class ofInputQueue {
public:
    void push(const ofInputEvent& event);

    // Hands every event due before the update of `frame` (stamped `frame` or
    // earlier) to `deliver`, in order. Each leaves the queue before its
    // delivery, so a delivery may queue more.
    template <class Deliver>
    void deliverDue(int frame, Deliver&& deliver) {
        while (!events.empty() && events.front().frame <= frame) {
            const ofInputEvent event = events.front();
            events.pop_front();
            deliver(event);
        }
    }

    bool empty() const { return events.empty(); }
    std::size_t size() const { return events.size(); }
    // The frame of the last event waiting, or 0 when none is.
    int lastFrame() const { return events.empty() ? 0 : events.back().frame; }
    void clear() { events.clear(); }

private:
    std::deque<ofInputEvent> events;
};

// Hands one event to `app` as a window does, positions as they are.
void ofDeliverInput(ofBaseApp& app, const ofInputEvent& event);
