/*
 * Runs an app through setup, update and draw without a display, feeding it scripted input. The
 * functions ending in At queue events by frame; runFrame hands over those due through deliver,
 * which maps mouse positions, and then updates and draws. begin must come before runFrame, because
 * it stores the app that both runFrame and deliver use.
 */
#include "platform/ofAppHeadlessWindow.h"

#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofLetterbox.h"
#include "platform/ofRenderer.h"

ofAppHeadlessWindow::ofAppHeadlessWindow(int frames) : frameCount(frames) {}

ofAppHeadlessWindow::~ofAppHeadlessWindow() {
    if (ofGetWindowPtr() == this) ofSetupOpenGL(nullptr, 0, 0, OF_WINDOW);
}

// Fixes the game's own size; a later setWindowShape changes only the window's, and deliver maps
// between the two.
void ofAppHeadlessWindow::setupOpenGL(int w, int h, ofWindowMode) {
    gameWidth = w;
    gameHeight = h;
    setWindowShape(w, h);
}

void ofAppHeadlessWindow::setWindowShape(int w, int h) {
    width = w;
    height = h;
}

void ofAppHeadlessWindow::keyAt(int frame, int key, bool pressed) {
    ofInputEvent e;
    e.frame = frame;
    e.kind = pressed ? ofInputEvent::Kind::KeyDown : ofInputEvent::Kind::KeyUp;
    e.code = key;
    events.push(e);
}

void ofAppHeadlessWindow::mouseAt(int frame, int x, int y, bool pressed, int button) {
    ofInputEvent e;
    e.frame = frame;
    e.kind = pressed ? ofInputEvent::Kind::MouseDown : ofInputEvent::Kind::MouseUp;
    e.x = x;
    e.y = y;
    e.button = button;
    events.push(e);
}

void ofAppHeadlessWindow::padAt(int frame, ofPadButton button, bool pressed) {
    ofInputEvent e;
    e.frame = frame;
    e.kind = pressed ? ofInputEvent::Kind::PadDown : ofInputEvent::Kind::PadUp;
    e.code = static_cast<int>(button);
    events.push(e);
}

void ofAppHeadlessWindow::padStickAt(int frame, float x, float y) {
    ofInputEvent e;
    e.frame = frame;
    e.kind = ofInputEvent::Kind::PadStick;
    e.stickX = x;
    e.stickY = y;
    events.push(e);
}

// Presses are given in window pixels and reach the game in its own, through
// the letterbox, as the real window maps them.
void ofAppHeadlessWindow::deliver(const ofInputEvent& e) {
    const bool press = e.kind == ofInputEvent::Kind::MouseDown;
    if (!press && e.kind != ofInputEvent::Kind::MouseUp) {
        ofDeliverInput(*app, e);
        return;
    }
    if (!ofIsPressButton(e.button)) return;
    // A loop that was never given a size passes positions through as given.
    const ofLetterbox box = gameWidth > 0 && gameHeight > 0
                                ? ofFitLetterbox(gameWidth, gameHeight, width, height)
                                : ofLetterbox{0, 0, 1 << 30, 1 << 30, 1 << 30, 1 << 30};
    ofInputEvent mapped = e;
    // A press on a bar is dropped, while a release there is clamped into the picture, so a press
    // begun in the game still gets its release.
    if (press) {
        if (!box.toGame(e.x, e.y, mapped.x, mapped.y)) return;
    } else {
        box.toGameClamped(e.x, e.y, mapped.x, mapped.y);
    }
    ofDeliverInput(*app, mapped);
}

// The close flag is cleared before setup, so a request made earlier is lost but one made inside
// setup holds and no frame runs.
void ofAppHeadlessWindow::begin(ofBaseApp* application) {
    app = application;
    framesRun = 0;
    closeRequested = false;
    ofSetRenderer(nullptr);
    app->setup();
}

void ofAppHeadlessWindow::runFrame() {
    const int frame = framesRun + 1;
    events.deliverDue(frame, [this](const ofInputEvent& e) { deliver(e); });
    app->update();
    ofGetRenderer().beginFrame(ofGetBackgroundColor());
    app->draw();
    // Counted only after the draw: during the first update and draw getFramesRun still gives 0,
    // and in onFrameDrawn it gives 1.
    framesRun = frame;
    if (onFrameDrawn) onFrameDrawn(frame);
}

// With a frame count of 0 only setup runs. The count is read again before each frame, so
// setFrameCount can lengthen or shorten a run under way.
void ofAppHeadlessWindow::runAppViaInfiniteLoop(ofBaseApp* application) {
    begin(application);
    while (framesRun < frameCount && !closeRequested) runFrame();
}
