#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/ofAppBaseWindow.h"
#include "platform/ofHeldKeys.h"

class ofGLRenderer;

// The game's real window: freeglut with an OpenGL context, a frame loop
// paced to absolute deadlines, and clean exits on window close, SIGINT and
// SIGTERM. One window per process. The window may be resized or made full
// screen (F11, Alt+Enter); the game keeps the picture size it asked for and
// is shown letterboxed, with presses mapped back to its pixels.
class ofAppGlutWindow : public ofAppBaseWindow {
public:
    ofAppGlutWindow();
    ~ofAppGlutWindow() override;

    void setupOpenGL(int width, int height, ofWindowMode mode) override;
    void runAppViaInfiniteLoop(ofBaseApp* app) override;

    void setFrameRate(float fps) override;
    void setWindowTitle(const std::string& title) override;
    void setWindowShape(int width, int height) override;
    void requestClose() override;
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }

    // False when no display could be opened; the loop then returns at once.
    bool isOpen() const { return windowId != 0; }
    void toggleFullscreen() override;

    // When set, called after each frame the loop advances with the time its
    // update, draw and buffer swap took, in milliseconds. The swap counts
    // because a software OpenGL does its drawing there. Redraws after an
    // expose advance nothing and are not reported. Left empty by the game;
    // benchmarks and profiling set it.
    std::function<void(double ms)> onFrameTimed;

private:
    static void onIdle();
    static void onDisplay();
    static void onReshape(int w, int h);
    static void onKeyboard(unsigned char key, int x, int y);
    static void onKeyboardUp(unsigned char key, int x, int y);
    static void onSpecial(int key, int x, int y);
    static void onSpecialUp(int key, int x, int y);
    static void onMouse(int button, int state, int x, int y);
    static void onPassiveMotion(int x, int y);

    void frame();
    void drawFrame();
    void watchFocus();

    ofBaseApp* app = nullptr;
    std::unique_ptr<ofGLRenderer> renderer;
    int windowId = 0;
    int width = 0;
    int height = 0;
    int gameWidth = 0;
    int gameHeight = 0;
    std::chrono::steady_clock::duration period;
    std::chrono::steady_clock::time_point nextFrame;
    bool closing = false;
    bool heapTended = false;  // this frame's wait has kept the heap's slack
    ofHeldKeys<int> heldKeys;
    bool hadFocus = false;
};
