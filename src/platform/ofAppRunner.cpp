/*
 * Holds the current window and the running app for the whole process and forwards the kit's free
 * functions to that window. ofSetupOpenGL chooses the window before ofRunApp uses it; with none
 * set, the forwarded calls do nothing and the yes-or-no queries answer false.
 */
#include "platform/ofAppRunner.h"

#include <cstdlib>
#include <memory>

#include "platform/ofBaseApp.h"
#include "platform/ofRenderer.h"
#include "platform/ofSoundPlayer.h"

namespace {
ofAppBaseWindow* currentWindow = nullptr;
ofBaseApp* runningApp = nullptr;
}  // namespace

ofAppBaseWindow::~ofAppBaseWindow() {
    // A window that has already been replaced leaves its successor in place.
    if (currentWindow == this) currentWindow = nullptr;
}

void ofSetupOpenGL(ofAppBaseWindow* window, int width, int height, ofWindowMode mode) {
    currentWindow = window;
    if (window) window->setupOpenGL(width, height, mode);
}

// Without a window the app gets exit but no setup. It is deleted as this function returns, after
// runningApp is cleared, so ofGetAppPtr gives null in its destructor.
void ofRunApp(ofBaseApp* app) {
    std::unique_ptr<ofBaseApp> owned(app);
    runningApp = app;
    if (currentWindow && owned) currentWindow->runAppViaInfiniteLoop(owned.get());
    if (owned) owned->exit();
    // The browser's loop never comes back here: the page runs the app on.
    runningApp = nullptr;
}

ofBaseApp* ofGetAppPtr() {
    return runningApp;
}

void ofSetFrameRate(float fps) {
    if (currentWindow) currentWindow->setFrameRate(fps);
}

void ofSetWindowTitle(const std::string& title) {
    if (currentWindow) currentWindow->setWindowTitle(title);
}

void ofSetWindowShape(int width, int height) {
    if (currentWindow) currentWindow->setWindowShape(width, height);
}

void ofRequestClose() {
    if (currentWindow) currentWindow->requestClose();
}

ofAppBaseWindow* ofGetWindowPtr() {
    return currentWindow;
}

void ofToggleFullscreen() {
    if (currentWindow) currentWindow->toggleFullscreen();
}

bool ofGetFullscreen() {
    return currentWindow != nullptr && currentWindow->isFullscreen();
}

bool ofHasTouchScreen() {
    return currentWindow != nullptr && currentWindow->hasTouchScreen();
}

void ofPadRumble(int milliseconds) {
    if (currentWindow) currentWindow->rumblePad(milliseconds);
}

// std::exit does not unwind the stack, so an app held by ofRunApp is not deleted on this path.
void ofExit(int status) {
    ofSoundShutdown();
    ofSetRenderer(nullptr);
    std::exit(status);
}
