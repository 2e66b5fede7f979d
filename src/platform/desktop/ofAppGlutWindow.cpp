#include "platform/desktop/ofAppGlutWindow.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "platform/desktop/ofGLRenderer.h"
#include "platform/desktop/ofHeapSlack.h"
#include "platform/ofBaseApp.h"
#include "platform/ofGraphics.h"
#include "platform/ofLetterbox.h"
#include "platform/ofRenderer.h"

namespace {
ofAppGlutWindow* instance = nullptr;
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int) {
    stopSignal = 1;
}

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
}  // namespace

ofAppGlutWindow::ofAppGlutWindow() : period(std::chrono::microseconds(16667)) {}

ofAppGlutWindow::~ofAppGlutWindow() {
    if (instance == this) instance = nullptr;
}

void ofAppGlutWindow::setupOpenGL(int w, int h, ofWindowMode mode) {
    instance = this;
    ofSetUpHeapForFrames();
    width = w;
    height = h;
    gameWidth = w;
    gameHeight = h;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::cout << "No display found (DISPLAY is not set): the game needs a graphical desktop" << std::endl;
        return;
    }
    int argc = 1;
    char name[] = "brinmoor";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(w, h);
    windowId = glutCreateWindow("");
    // A held key is one press, as in the headless loop and the browser: the
    // display's auto-repeat would send it up and down again many times a
    // second, and P, M or R would switch back and forth while held. X can
    // leave the releases out (the repeats then come as presses only, which
    // heldKeys drops); GLUT drops the pairs where it cannot.
    glutIgnoreKeyRepeat(1);
    Bool detectable = False;
    if (Display* x = glXGetCurrentDisplay()) XkbSetDetectableAutoRepeat(x, True, &detectable);
    if (mode == OF_FULLSCREEN) glutFullScreen();
    renderer = std::make_unique<ofGLRenderer>(w, h);
    renderer->warmUp();
    // The title menu's picture, the intro's first slide and the next, and
    // the level's three overlay pictures, without a frame paying for their
    // storage.
    renderer->reserveWindowTextures(6);
}

void ofAppGlutWindow::setFrameRate(float fps) {
    if (fps <= 0) return;
    period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

void ofAppGlutWindow::setWindowTitle(const std::string& title) {
    if (windowId != 0) glutSetWindowTitle(title.c_str());
}

void ofAppGlutWindow::setWindowShape(int w, int h) {
    if (windowId != 0) glutReshapeWindow(w, h);
}

void ofAppGlutWindow::requestClose() {
    closing = true;
}

void ofAppGlutWindow::toggleFullscreen() {
    if (windowId != 0) glutFullScreenToggle();
}

void ofAppGlutWindow::runAppViaInfiniteLoop(ofBaseApp* application) {
    if (windowId == 0) return;
    app = application;
    installSignalHandlers();
    ofSetRenderer(renderer.get());
    glutIdleFunc(onIdle);
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutKeyboardUpFunc(onKeyboardUp);
    glutSpecialFunc(onSpecial);
    glutSpecialUpFunc(onSpecialUp);
    glutMouseFunc(onMouse);
    glutPassiveMotionFunc(onPassiveMotion);

    app->setup();
    nextFrame = Clock::now();
    glutMainLoop();

    // The context is gone once the loop returns: textures released from
    // now on must not reach OpenGL.
    ofSetRenderer(nullptr);
    renderer.reset();
    windowId = 0;
    app = nullptr;
}

void ofAppGlutWindow::drawFrame() {
    renderer->beginFrame(ofGetBackgroundColor());
    app->draw();
    glutSwapBuffers();
}

// GLUT says nothing when the keyboard goes to another window, and the key
// and button releases then go there too: ask the display once a frame.
// Only a focus we had and lost counts; a display without a window manager
// may never give it to us at all.
void ofAppGlutWindow::watchFocus() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable ours = glXGetCurrentDrawable();
    if (display == nullptr || ours == 0) return;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const bool hasFocus = focus == ours;
    if (hadFocus && !hasFocus) {
        heldKeys.clear();
        app->windowFocusLost();
    }
    hadFocus = hasFocus;
}

void ofAppGlutWindow::frame() {
    const auto start = Clock::now();
    heapTended = false;
    watchFocus();
    app->update();
    drawFrame();
    if (onFrameTimed) onFrameTimed(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void ofAppGlutWindow::onIdle() {
    ofAppGlutWindow* w = instance;
    if (w == nullptr || w->app == nullptr) return;
    if (stopSignal || w->closing) {
        glutLeaveMainLoop();
        return;
    }
    const auto now = Clock::now();
    if (now < w->nextFrame) {
        // The first play frame draws far more than the intro before it, and
        // the software renderer's memory for it would otherwise be new to
        // the process: about 500 page faults, 7 ms, in that one frame. A
        // wait with time to spare keeps some heap touched and free instead.
        if (!w->heapTended && w->nextFrame - now >= heapTendingTime) {
            w->heapTended = true;
            ofKeepHeapSlack(heapSlack, heapSlackStep);
            return;
        }
        // Sleep in short slices so a signal is still answered promptly.
        std::this_thread::sleep_for(
            std::min<Clock::duration>(w->nextFrame - now, std::chrono::milliseconds(4)));
        return;
    }
    w->frame();
    // Absolute deadlines keep the average rate exact; after a long stall
    // (a dragged window, a debugger) start afresh instead of racing to catch up.
    w->nextFrame += w->period;
    if (Clock::now() - w->nextFrame > 4 * w->period) w->nextFrame = Clock::now() + w->period;
}

void ofAppGlutWindow::onDisplay() {
    // Exposed or resized: show the current state again without advancing it.
    if (instance && instance->app) instance->drawFrame();
}

void ofAppGlutWindow::onReshape(int w, int h) {
    if (instance == nullptr) return;
    instance->width = w;
    instance->height = h;
    if (instance->renderer) instance->renderer->setViewport(w, h);
    if (instance->app) instance->app->windowResized(w, h);
}

void ofAppGlutWindow::onKeyboard(unsigned char key, int, int) {
    if (instance == nullptr || instance->app == nullptr) return;
    // Alt+Enter belongs to the window, like F11: the game never sees it, so
    // it cannot also choose a menu entry.
    if (key == '\r' && (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0) {
        instance->toggleFullscreen();
        return;
    }
    if (instance->heldKeys.press(ofDesktopPhysicalKey(key), key)) instance->app->keyPressed(key);
}

void ofAppGlutWindow::onKeyboardUp(unsigned char key, int, int) {
    if (instance == nullptr || instance->app == nullptr) return;
    instance->app->keyReleased(instance->heldKeys.release(ofDesktopPhysicalKey(key), key));
}

void ofAppGlutWindow::onSpecial(int key, int, int) {
    if (instance == nullptr || instance->app == nullptr) return;
    if (key == GLUT_KEY_F11) {
        instance->toggleFullscreen();
        return;
    }
    if (instance->heldKeys.press(key | OF_KEY_MODIFIER, key | OF_KEY_MODIFIER))
        instance->app->keyPressed(key | OF_KEY_MODIFIER);
}

void ofAppGlutWindow::onSpecialUp(int key, int, int) {
    if (instance == nullptr || instance->app == nullptr || key == GLUT_KEY_F11) return;
    instance->app->keyReleased(instance->heldKeys.release(key | OF_KEY_MODIFIER, key | OF_KEY_MODIFIER));
}

void ofAppGlutWindow::onMouse(int button, int state, int x, int y) {
    if (instance == nullptr || instance->app == nullptr) return;
    // freeglut reports the wheel as 3 and 4, sideways scrolling as 5 and 6,
    // back and forward as 7 and 8.
    if (!ofIsPressButton(button)) return;
    const ofLetterbox box =
        ofFitLetterbox(instance->gameWidth, instance->gameHeight, instance->width, instance->height);
    int gameX = 0;
    int gameY = 0;
    if (state == GLUT_DOWN) {
        // A press on a bar touches nothing the player can see.
        if (box.toGame(x, y, gameX, gameY)) instance->app->mousePressed(gameX, gameY, button);
    } else {
        // Every release goes through, so a button let go over a bar is not
        // left held.
        box.toGameClamped(x, y, gameX, gameY);
        instance->app->mouseReleased(gameX, gameY, button);
    }
}

// Only moves over the picture: the bars show nothing to point at.
void ofAppGlutWindow::onPassiveMotion(int x, int y) {
    if (instance == nullptr || instance->app == nullptr) return;
    const ofLetterbox box =
        ofFitLetterbox(instance->gameWidth, instance->gameHeight, instance->width, instance->height);
    int gameX = 0;
    int gameY = 0;
    if (box.toGame(x, y, gameX, gameY)) instance->app->mouseMoved(gameX, gameY);
}
