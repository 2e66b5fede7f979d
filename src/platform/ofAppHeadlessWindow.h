#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ofAppBaseWindow.h"
#include "platform/ofGamepad.h"
#include "platform/ofInputQueue.h"

// The loop without a window or GL context: same game code, frames run as
// fast as the CPU allows, draws go to the recording renderer, and key and
// mouse events are injected before chosen frames. Mouse events are given in
// window pixels and reach the game the way the real window sends them: a
// window resized with setWindowShape shows the game letterboxed.
class ofAppHeadlessWindow : public ofAppBaseWindow {
public:
    explicit ofAppHeadlessWindow(int frameCount = 0);
    ~ofAppHeadlessWindow() override;

    // Frames counted from 1: an event for frame N arrives just before the
    // N-th update, after the (N-1)-th draw. They may be given before the
    // loop begins or while it runs; each waits in the kit's ofInputQueue.
    void keyAt(int frame, int key, bool pressed);
    void mouseAt(int frame, int x, int y, bool pressed, int button = 0);
    void padAt(int frame, ofPadButton button, bool pressed);
    void padStickAt(int frame, float x, float y);
    void setFrameCount(int frames) { frameCount = frames; }

    // Called after each frame's draw with the frame's number, while the
    // recorded draws of that frame are still available.
    std::function<void(int)> onFrameDrawn;

    void setupOpenGL(int width, int height, ofWindowMode mode) override;
    void runAppViaInfiniteLoop(ofBaseApp* app) override;

    // Frame-by-frame driving for tests: begin runs setup, runFrame one frame.
    void begin(ofBaseApp* app);
    void runFrame();

    void setFrameRate(float fps) override { frameRate = fps; }
    void setWindowTitle(const std::string& t) override { title = t; }
    void setWindowShape(int w, int h) override;
    void requestClose() override { closeRequested = true; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }

    const std::string& getTitle() const { return title; }
    float getFrameRate() const { return frameRate; }
    int getFramesRun() const { return framesRun; }

    // A pretend device for tests: a touch screen, and the full-screen
    // switches asked for.
    void setTouchScreen(bool touch) { touchScreen = touch; }
    bool hasTouchScreen() const override { return touchScreen; }
    void toggleFullscreen() override { fullscreenToggles += 1; }
    int getFullscreenToggles() const { return fullscreenToggles; }
    void rumblePad(int milliseconds) override { rumbles += milliseconds > 0 ? 1 : 0; }
    int getRumbles() const { return rumbles; }

private:
    void deliver(const ofInputEvent& e);

    ofBaseApp* app = nullptr;
    ofInputQueue events;
    int frameCount = 0;
    int framesRun = 0;
    int width = 0;
    int height = 0;
    int gameWidth = 0;
    int gameHeight = 0;
    float frameRate = 60;
    std::string title;
    bool closeRequested = false;
    bool touchScreen = false;
    int fullscreenToggles = 0;
    int rumbles = 0;
};
