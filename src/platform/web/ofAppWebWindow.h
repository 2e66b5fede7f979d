#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ofAppBaseWindow.h"
#include "platform/ofFramePacer.h"
#include "platform/ofHeldKeys.h"
#include "platform/ofInputQueue.h"
#include "platform/web/ofWebPads.h"

class ofWebGLRenderer;

// The browser's window: the page's canvas with a WebGL context, filling the
// page, the game letterboxed inside at the screen's full resolution. The
// display's animation callbacks drive the loop; the frame pacer turns them
// into exactly 60 game frames a second. Mouse presses and touches on the
// canvas reach the game as presses in game pixels, keys as the kit's codes.
// One window per page.
class ofAppWebWindow : public ofAppBaseWindow {
public:
    ofAppWebWindow();
    ~ofAppWebWindow() override;

    void setupOpenGL(int width, int height, ofWindowMode mode) override;
    // Runs setup, starts the animation loop and hands control back to the
    // browser without unwinding the caller's stack: the program entry's
    // locals (this window among them) and the app stay alive for the page's
    // life. Does not return while the game runs.
    void runAppViaInfiniteLoop(ofBaseApp* app) override;

    void setFrameRate(float fps) override;
    void setWindowTitle(const std::string& title) override;
    void setWindowShape(int width, int height) override;
    void requestClose() override { closing = true; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    // The page's Fullscreen API, through the page (which also turns a
    // phone to landscape there).
    void toggleFullscreen() override;
    bool isFullscreen() const override;
    bool hasTouchScreen() const override;

    // False when the page has no WebGL; the program entry then gives up.
    bool isOpen() const { return context != 0; }

    // Hooks the page's tests and replays use, exported to JavaScript below
    // the class. Scheduled events arrive just before the given frame's
    // update, as in the headless loop.
    enum class EventKind { KeyDown = 0, KeyUp = 1, MouseDown = 2, MouseUp = 3 };
    void inputAt(int frame, EventKind kind, int a, int b);
    // Paused, the display's callbacks advance nothing; step runs frames at once.
    void setPaused(bool paused);
    // Held by the page (a phone held upright): nothing runs, and on release
    // the game goes on from where it stood, owing nothing for the time held.
    void setHeld(bool held);
    // Runs frames at once; `drawLast` draws the last of them on the canvas,
    // the others are not drawn, as in a catch-up.
    void step(int frames, bool drawLast = true);
    int getFramesRun() const { return framesRun; }
    // The next drawn frame's picture is kept for reading.
    void requestSnapshot() {
        snapshot.clear();
        snapshotWanted = true;
    }
    const std::vector<std::uint8_t>& getSnapshot(int& w, int& h) const;
    // Milliseconds each animation callback that ran frames spent in the
    // game's update and draw (the last few thousand).
    const std::vector<float>& getFrameTimes() const { return frameTimes; }

    // One animation callback; public for the loop's JavaScript side.
    bool animationFrame(double nowMs);

private:
    void registerCallbacks();
    void fitCanvas();
    void runFrame(bool shown);

    ofBaseApp* app = nullptr;
    std::unique_ptr<ofWebGLRenderer> renderer;
    std::intptr_t context = 0;
    int width = 0;
    int height = 0;
    ofFramePacer pacer;
    int framesRun = 0;
    bool paused = false;
    bool held = false;
    bool closing = false;
    ofInputQueue events;  // the scheduled ones; the player's arrive as they happen
    bool snapshotWanted = false;
    std::vector<std::uint8_t> snapshot;
    int snapshotWidth = 0;
    int snapshotHeight = 0;
    std::vector<float> frameTimes;  // ms spent in each callback that ran frames
    int canvasWidth = 0;            // the drawing buffer, device pixels
    int canvasHeight = 0;
    int lastPressX = 0;
    int lastPressY = 0;
    bool buttonDown = false;
    bool touching = false;
    int touchId = 0;
    ofHeldKeys<std::string> heldKeys;  // by the DOM's physical `code`
    bool firstFrameShown = false;
    ofWebPads pads;

    friend struct ofWebInput;
};
