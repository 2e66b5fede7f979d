#include "platform/desktop/ofAppSDLWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <thread>

#include "platform/desktop/ofGLRenderer.h"
#include "platform/desktop/ofHeapSlack.h"
#include "platform/desktop/ofSDLKeys.h"
#include "platform/ofBaseApp.h"
#include "platform/ofGraphics.h"
#include "platform/ofLetterbox.h"
#include "platform/ofRenderer.h"

namespace {
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int) {
    stopSignal = 1;
}

// Ours, not SDL's: SDL's would turn the signals into quit events, which
// reach the loop only between frames and never while the sound alone runs.
void installSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

using Clock = std::chrono::steady_clock;

// A megabyte of new heap is 256 page faults, 4 to 8 ms on a slow machine.
// Eight megabytes cover the first play frame's needs and the intro's tile
// reads, whose pictures' storage (1 MB each) the driver takes from the
// heap's top when it fits there: 0.2 ms an upload instead of up to 8 ms.
constexpr std::size_t heapSlack = std::size_t{8} << 20;
constexpr std::size_t heapSlackStep = std::size_t{1} << 20;
constexpr auto heapTendingTime = std::chrono::milliseconds(8);

// SDL numbers the mouse buttons from 1 (left, middle, right, then back and
// forward); the kit from 0.
int kitButton(Uint8 sdlButton) {
    return static_cast<int>(sdlButton) - 1;
}

// Whether something arranges the windows: SDL's full screen is a request to
// it. A bare X display (a kiosk, a test's virtual screen) has nobody to ask.
bool hasWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    if (data != nullptr) XFree(data);
    return status == Success && count == 1;
}
}  // namespace

ofAppSDLWindow::ofAppSDLWindow() : period(std::chrono::microseconds(16667)) {}

ofAppSDLWindow::~ofAppSDLWindow() {
    closeWindow();
}

void ofAppSDLWindow::setupOpenGL(int w, int h, ofWindowMode mode) {
    ofSetUpHeapForFrames();
    width = w;
    height = h;
    gameWidth = w;
    gameHeight = h;
    // Before any part of SDL starts (the sound may start it later): Ctrl-C
    // and a stop signal must end the game, not become events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cout << "No display found (" << SDL_GetError() << "): the game needs a graphical desktop"
                  << std::endl;
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The game draws flat pictures in order and never tests depth: without
    // this SDL asks for a 16-bit depth buffer, memory the software OpenGL
    // keeps and clears for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    if (window != nullptr) context = SDL_GL_CreateContext(window);
    if (window == nullptr || context == nullptr) {
        std::cout << "No OpenGL window could be opened: " << SDL_GetError() << std::endl;
        closeWindow();
        return;
    }
    SDL_GL_MakeCurrent(window, context);
    // The loop keeps its own deadlines; waiting for the display's refresh
    // as well would make a frame late whenever the two drift apart.
    SDL_GL_SetSwapInterval(0);
    managed = hasWindowManager(window);
    if (mode == OF_FULLSCREEN) setFullscreen(true);
    pads.open();
    renderer = std::make_unique<ofGLRenderer>(w, h);
    sizeChanged();
    renderer->warmUp();
    // The title menu's picture, the intro's first slide and the next, and
    // the level's three overlay pictures, without a frame paying for their
    // storage.
    renderer->reserveWindowTextures(6);
}

void ofAppSDLWindow::closeWindow() {
    pads.close();
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (context != nullptr || window != nullptr) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context = nullptr;
    window = nullptr;
}

void ofAppSDLWindow::setFrameRate(float fps) {
    if (fps <= 0) return;
    period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

void ofAppSDLWindow::setWindowTitle(const std::string& title) {
    if (window != nullptr) SDL_SetWindowTitle(window, title.c_str());
}

// Covering the display by itself, the window keeps covering it: the size
// asked for is the one it goes back to on leaving full screen. (A window in
// the window manager's full screen keeps it anyway.) Resized here, a level
// starting in full screen left its picture unscaled in a corner.
void ofAppSDLWindow::setWindowShape(int w, int h) {
    if (window == nullptr) return;
    if (fullscreen && !managed) {
        windowed.w = w;
        windowed.h = h;
        return;
    }
    SDL_SetWindowSize(window, w, h);
}

void ofAppSDLWindow::requestClose() {
    closing = true;
}

void ofAppSDLWindow::toggleFullscreen() {
    if (window != nullptr) setFullscreen(!fullscreen);
}

void ofAppSDLWindow::setFullscreen(bool on) {
    fullscreen = on;
    if (managed) {
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    // Where nobody arranges the windows, the window covers its display
    // itself, without a frame, and goes back to where it was.
    if (on) {
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0) return;
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
}

bool ofAppSDLWindow::hasTouchScreen() const {
    return window != nullptr && SDL_GetNumTouchDevices() > 0;
}

void ofAppSDLWindow::runAppViaInfiniteLoop(ofBaseApp* application) {
    if (window == nullptr) return;
    app = application;
    installSignalHandlers();
    ofSetRenderer(renderer.get());
    app->setup();
    nextFrame = Clock::now();
    while (!stopSignal && !closing) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) handle(event);
        if (stopSignal || closing) break;
        if (Clock::now() < nextFrame) {
            waitForNextFrame();
            continue;
        }
        frame();
        // Absolute deadlines keep the average rate exact; after a long stall
        // (a dragged window, a debugger) start afresh instead of racing to
        // catch up.
        nextFrame += period;
        if (Clock::now() - nextFrame > 4 * period) nextFrame = Clock::now() + period;
    }
    // Textures released from now on must not reach OpenGL: the context goes.
    ofSetRenderer(nullptr);
    renderer.reset();
    closeWindow();
    app = nullptr;
}

void ofAppSDLWindow::waitForNextFrame() {
    const auto now = Clock::now();
    // The first play frame draws far more than the intro before it, and the
    // software renderer's memory for it would otherwise be new to the
    // process: about 500 page faults, 7 ms, in that one frame. A wait with
    // time to spare keeps some heap touched and free instead.
    if (!heapTended && nextFrame - now >= heapTendingTime) {
        heapTended = true;
        ofKeepHeapSlack(heapSlack, heapSlackStep);
        return;
    }
    // Short slices, so input and a signal are still answered promptly.
    std::this_thread::sleep_for(std::min<Clock::duration>(nextFrame - now, std::chrono::milliseconds(4)));
}

void ofAppSDLWindow::drawFrame() {
    renderer->beginFrame(ofGetBackgroundColor());
    app->draw();
    SDL_GL_SwapWindow(window);
}

void ofAppSDLWindow::frame() {
    const auto start = Clock::now();
    heapTended = false;
    app->update();
    drawFrame();
    if (onFrameTimed) onFrameTimed(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void ofAppSDLWindow::handle(const SDL_Event& event) {
    if (pads.handle(event, *app)) return;
    switch (event.type) {
        case SDL_QUIT:
            closing = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
            handleKey(event, true);
            break;
        case SDL_KEYUP:
            handleKey(event, false);
            break;
        case SDL_TEXTINPUT:
            // SDL has text input on from the start on a desktop; it comes
            // after the key press that typed it.
            if (app != nullptr) app->textTyped(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            handleButton(event, true);
            break;
        case SDL_MOUSEBUTTONUP:
            handleButton(event, false);
            break;
        case SDL_MOUSEMOTION:
            handleMotion(event);
            break;
        default:
            break;
    }
}

void ofAppSDLWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closing = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            sizeChanged();
            break;
        // Exposed or resized: show the current state again without advancing it.
        case SDL_WINDOWEVENT_EXPOSED:
            drawFrame();
            break;
        // The key and button releases go to the other window now.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            heldKeys.clear();
            app->windowFocusLost();
            break;
        default:
            break;
    }
}

// The window's size for mouse positions, the drawable's for drawing: on a
// scaled screen the drawable has more pixels, and the picture is drawn at
// its full resolution.
void ofAppSDLWindow::sizeChanged() {
    SDL_GetWindowSize(window, &width, &height);
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
    renderer->setViewport(pixelsWide, pixelsHigh);
    if (app != nullptr) app->windowResized(width, height);
}

void ofAppSDLWindow::handleKey(const SDL_Event& event, bool down) {
    const SDL_Keysym& sym = event.key.keysym;
    // F11 and Alt+Enter belong to the window: the game never sees them, so
    // Alt+Enter cannot also choose a menu entry.
    const bool altEnter = (sym.sym == SDLK_RETURN || sym.sym == SDLK_KP_ENTER) && (sym.mod & KMOD_ALT) != 0;
    if (sym.sym == SDLK_F11 || altEnter) {
        if (down && event.key.repeat == 0) toggleFullscreen();
        return;
    }
    const int code = ofKeyFromSDL(sym.sym, sym.mod);
    if (code < 0) return;
    // A held key is one press, as in the headless loop and the browser: the
    // display's auto-repeat would otherwise switch P, M or R back and forth.
    if (down) {
        if (event.key.repeat == 0 && heldKeys.press(sym.scancode, code)) app->keyPressed(code);
    } else {
        app->keyReleased(heldKeys.release(sym.scancode, code));
    }
}

void ofAppSDLWindow::handleButton(const SDL_Event& event, bool down) {
    const int button = kitButton(event.button.button);
    if (!ofIsPressButton(button)) return;
    const ofLetterbox box = ofFitLetterbox(gameWidth, gameHeight, width, height);
    int gameX = 0;
    int gameY = 0;
    if (down) {
        // A press on a bar touches nothing the player can see.
        if (box.toGame(event.button.x, event.button.y, gameX, gameY)) app->mousePressed(gameX, gameY, button);
    } else {
        // Every release goes through, so a button let go over a bar is not
        // left held.
        box.toGameClamped(event.button.x, event.button.y, gameX, gameY);
        app->mouseReleased(gameX, gameY, button);
    }
}

// Only moves with no button held, and only over the picture: the bars show
// nothing to point at.
void ofAppSDLWindow::handleMotion(const SDL_Event& event) {
    if (event.motion.state != 0) return;
    const ofLetterbox box = ofFitLetterbox(gameWidth, gameHeight, width, height);
    int gameX = 0;
    int gameY = 0;
    if (box.toGame(event.motion.x, event.motion.y, gameX, gameY)) app->mouseMoved(gameX, gameY);
}
