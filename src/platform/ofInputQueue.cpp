/*
 * Keeps queued input sorted by frame and turns each event into the matching call on the app. push
 * does the sorting, and deliverDue and lastFrame depend on it, since they look only at the queue's
 * ends.
 */
#include "platform/ofInputQueue.h"

#include <algorithm>

#include "platform/ofBaseApp.h"

void ofInputQueue::push(const ofInputEvent& event) {
    // After every event of its frame and before the later ones; scripts
    // queue in frame order, so this is almost always the end.
    const auto at = std::upper_bound(events.begin(), events.end(), event.frame,
                                     [](int frame, const ofInputEvent& e) { return frame < e.frame; });
    // With frames 1, 3, 3, 5 waiting, a new event for 3 goes in just before the 5.
    events.insert(at, event);
}

void ofDeliverInput(ofBaseApp& app, const ofInputEvent& e) {
    switch (e.kind) {
        case ofInputEvent::Kind::KeyDown:
            app.keyPressed(e.code);
            break;
        case ofInputEvent::Kind::KeyUp:
            app.keyReleased(e.code);
            break;
        case ofInputEvent::Kind::MouseDown:
            app.mousePressed(e.x, e.y, e.button);
            break;
        case ofInputEvent::Kind::MouseUp:
            app.mouseReleased(e.x, e.y, e.button);
            break;
        case ofInputEvent::Kind::PadDown:
            // The cast checks nothing: `code` must already hold an ofPadButton's value.
            app.padPressed(static_cast<ofPadButton>(e.code));
            break;
        case ofInputEvent::Kind::PadUp:
            app.padReleased(static_cast<ofPadButton>(e.code));
            break;
        case ofInputEvent::Kind::PadStick:
            app.padStickMoved(e.stickX, e.stickY);
            break;
        case ofInputEvent::Kind::FocusLost:
            app.windowFocusLost();
            break;
    }
}
