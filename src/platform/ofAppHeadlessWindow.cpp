#include "platform/ofAppHeadlessWindow.h"

#include <algorithm>

#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofLetterbox.h"
#include "platform/ofRenderer.h"

ofAppHeadlessWindow::ofAppHeadlessWindow(int frames) : frameCount(frames) {}

ofAppHeadlessWindow::~ofAppHeadlessWindow() {
    if (ofGetWindowPtr() == this) ofSetupOpenGL(nullptr, 0, 0, OF_WINDOW);
}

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
    events.push_back({frame, pressed ? Event::Kind::KeyDown : Event::Kind::KeyUp, key, 0, 0, 0, 0});
}

void ofAppHeadlessWindow::mouseAt(int frame, int x, int y, bool pressed, int button) {
    events.push_back({frame, pressed ? Event::Kind::MouseDown : Event::Kind::MouseUp, x, y, button, 0, 0});
}

void ofAppHeadlessWindow::padAt(int frame, ofPadButton button, bool pressed) {
    events.push_back(
        {frame, pressed ? Event::Kind::PadDown : Event::Kind::PadUp, static_cast<int>(button), 0, 0, 0, 0});
}

void ofAppHeadlessWindow::padStickAt(int frame, float x, float y) {
    events.push_back({frame, Event::Kind::PadStick, 0, 0, 0, x, y});
}

void ofAppHeadlessWindow::deliver(const Event& e) {
    // A loop that was never given a size passes positions through as given.
    const ofLetterbox box = gameWidth > 0 && gameHeight > 0
                                ? ofFitLetterbox(gameWidth, gameHeight, width, height)
                                : ofLetterbox{0, 0, 1 << 30, 1 << 30, 1 << 30, 1 << 30};
    int gameX = 0;
    int gameY = 0;
    if ((e.kind == Event::Kind::MouseDown || e.kind == Event::Kind::MouseUp) && !ofIsPressButton(e.c)) return;
    switch (e.kind) {
        case Event::Kind::KeyDown:
            app->keyPressed(e.a);
            break;
        case Event::Kind::KeyUp:
            app->keyReleased(e.a);
            break;
        case Event::Kind::MouseDown:
            if (box.toGame(e.a, e.b, gameX, gameY)) app->mousePressed(gameX, gameY, e.c);
            break;
        case Event::Kind::MouseUp:
            box.toGameClamped(e.a, e.b, gameX, gameY);
            app->mouseReleased(gameX, gameY, e.c);
            break;
        case Event::Kind::PadDown:
            app->padPressed(static_cast<ofPadButton>(e.a));
            break;
        case Event::Kind::PadUp:
            app->padReleased(static_cast<ofPadButton>(e.a));
            break;
        case Event::Kind::PadStick:
            app->padStickMoved(e.stickX, e.stickY);
            break;
    }
}

void ofAppHeadlessWindow::begin(ofBaseApp* application) {
    app = application;
    framesRun = 0;
    nextEvent = 0;
    closeRequested = false;
    // Stable order keeps events of one frame in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& x, const Event& y) { return x.frame < y.frame; });
    ofSetRenderer(nullptr);
    app->setup();
}

void ofAppHeadlessWindow::runFrame() {
    const int frame = framesRun + 1;
    while (nextEvent < events.size() && events[nextEvent].frame <= frame) deliver(events[nextEvent++]);
    app->update();
    ofGetRenderer().beginFrame(ofGetBackgroundColor());
    app->draw();
    framesRun = frame;
    if (onFrameDrawn) onFrameDrawn(frame);
}

void ofAppHeadlessWindow::runAppViaInfiniteLoop(ofBaseApp* application) {
    begin(application);
    while (framesRun < frameCount && !closeRequested) runFrame();
}
