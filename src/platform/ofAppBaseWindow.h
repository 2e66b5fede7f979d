#pragma once

#include <string>

class ofBaseApp;

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1 };

// What a window back end must provide. Three exist: the SDL window the
// game runs in, the headless loop that tests, tools and benchmarks use, and
// the browser's canvas (src/platform/web/, built with emscripten).
class ofAppBaseWindow {
public:
    // A window that goes is no longer the one the kit's calls reach.
    virtual ~ofAppBaseWindow();

    virtual void setupOpenGL(int width, int height, ofWindowMode mode) = 0;
    // Calls setup once, then update and draw every frame until the loop ends.
    virtual void runAppViaInfiniteLoop(ofBaseApp* app) = 0;

    virtual void setFrameRate(float fps) = 0;
    virtual void setWindowTitle(const std::string& title) = 0;
    virtual void setWindowShape(int width, int height) = 0;
    // Ends the loop after the current frame; runAppViaInfiniteLoop returns.
    virtual void requestClose() = 0;

    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;

    // Full screen on or off, where the back end can; nothing elsewhere.
    virtual void toggleFullscreen() {}
    virtual bool isFullscreen() const { return false; }
    // Whether the device has a touch screen, which gets buttons for keys.
    virtual bool hasTouchScreen() const { return false; }
    // A short rumble of the playing pad, where it has one.
    virtual void rumblePad(int milliseconds) { (void)milliseconds; }
};
