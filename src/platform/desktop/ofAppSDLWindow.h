#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/ofSDLPads.h"
#include "platform/ofAppBaseWindow.h"
#include "platform/ofHeldKeys.h"

class ofGLRenderer;
struct SDL_Window;
union SDL_Event;

// The game's real window: SDL2 with an OpenGL context, a frame loop paced to
// absolute deadlines, and clean exits on window close, SIGINT and SIGTERM.
// One window per process. The window may be resized or made full screen
// (F11, Alt+Enter); the game keeps the picture size it asked for and is shown
// letterboxed at the drawable's real pixel size (sharp on a scaled screen),
// with presses mapped back to its pixels.
class ofAppSDLWindow : public ofAppBaseWindow {
public:
    ofAppSDLWindow();
    ~ofAppSDLWindow() override;

    void setupOpenGL(int width, int height, ofWindowMode mode) override;
    void runAppViaInfiniteLoop(ofBaseApp* app) override;

    void setFrameRate(float fps) override;
    void setWindowTitle(const std::string& title) override;
    void setWindowShape(int width, int height) override;
    void requestClose() override;
    // The window's size in the desktop's units, which mouse positions use;
    // on a scaled screen the drawable has more pixels than this.
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }

    // False when no display could be opened; the loop then returns at once.
    bool isOpen() const { return window != nullptr; }
    void toggleFullscreen() override;
    bool isFullscreen() const override { return fullscreen; }
    bool hasTouchScreen() const override;
    void rumblePad(int milliseconds) override { pads.rumble(milliseconds); }

    // When set, called after each frame the loop advances with the time its
    // update, draw and buffer swap took, in milliseconds. The swap counts
    // because a software OpenGL does its drawing there. Redraws after an
    // expose advance nothing and are not reported. Left empty by the game;
    // benchmarks and profiling set it.
    std::function<void(double ms)> onFrameTimed;

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool down);
    void handleButton(const SDL_Event& event, bool down);
    void handleMotion(const SDL_Event& event);
    void sizeChanged();
    void waitForNextFrame();
    void frame();
    void drawFrame();
    void closeWindow();
    void setFullscreen(bool on);

    ofBaseApp* app = nullptr;
    std::unique_ptr<ofGLRenderer> renderer;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
    int gameWidth = 0;
    int gameHeight = 0;
    std::chrono::steady_clock::duration period;
    std::chrono::steady_clock::time_point nextFrame;
    bool closing = false;
    bool fullscreen = false;
    bool managed = true;  // a window manager arranges the windows
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed;               // where the window was before it covered the display
    bool heapTended = false;  // this frame's wait has kept the heap's slack
    ofHeldKeys<int> heldKeys;
    ofSDLPads pads;
};
