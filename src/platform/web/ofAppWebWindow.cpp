#include "platform/web/ofAppWebWindow.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofCanvasFit.h"
#include "platform/ofRenderer.h"
#include "platform/web/ofWebGLRenderer.h"

namespace {

ofAppWebWindow* instance = nullptr;
const char* const canvasId = "#canvas";

// Driven from JavaScript so that the game's exit, which ends the program
// by throwing out of the loop, ends the animation quietly and tells the page.
// clang-format off
EM_JS(void, ofWebStartAnimationLoop, (), {
    function tick(now) {
        try {
            if (_ofWebAnimationFrame(now)) requestAnimationFrame(tick);
        } catch (e) {
            if (e instanceof ExitStatus) {
                if (Module["onGameExit"]) Module["onGameExit"](e.status);
            } else if (e !== "unwind") {
                throw e;
            }
        }
    }
    requestAnimationFrame(tick);
});

EM_JS(void, ofWebFirstFrameDrawn, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

EM_JS(int, ofWebStartsPaused, (), {
    return Module["startPaused"] ? 1 : 0;
});

EM_JS(void, ofWebGameStarted, (), {
    if (Module["onGameStarted"]) Module["onGameStarted"]();
});

EM_JS(void, ofWebNoContext, (), {
    if (Module["onNoWebGL"]) Module["onNoWebGL"]();
});

EM_JS(void, ofWebToggleFullscreen, (), {
    if (Module["toggleFullscreen"]) Module["toggleFullscreen"]();
});

EM_JS(int, ofWebHasTouchScreen, (), {
    return (navigator.maxTouchPoints > 0 || "ontouchstart" in window) ? 1 : 0;
});
// clang-format on

double nowMs() {
    return emscripten_get_now();
}

}  // namespace

// The event handlers, with the window's private parts to hand.
struct ofWebInput {
    static ofCanvasFit fit(const ofAppWebWindow& w) {
        double cssWidth = 0;
        double cssHeight = 0;
        emscripten_get_element_css_size(canvasId, &cssWidth, &cssHeight);
        return ofCanvasFit::fit(cssWidth, cssHeight, w.canvasWidth, w.canvasHeight, w.width, w.height);
    }

    // False for a press on a bar, which touches nothing the player can see.
    static bool press(ofAppWebWindow& w, double canvasX, double canvasY, int button) {
        int x = 0;
        int y = 0;
        if (!fit(w).toGame(canvasX, canvasY, x, y)) return false;
        w.lastPressX = x;
        w.lastPressY = y;
        w.app->mousePressed(x, y, button);
        return true;
    }

    static EM_BOOL mouseDown(int, const EmscriptenMouseEvent* e, void* user) {
        auto* w = static_cast<ofAppWebWindow*>(user);
        if (w->app == nullptr || !ofIsPressButton(e->button)) return EM_FALSE;
        if (press(*w, e->targetX, e->targetY, e->button)) w->buttonDown = true;
        return EM_TRUE;
    }

    // Only over the picture, as on the desktop: the bars show nothing to
    // point at. A mouse's moves, never a finger's.
    static EM_BOOL mouseMove(int, const EmscriptenMouseEvent* e, void* user) {
        auto* w = static_cast<ofAppWebWindow*>(user);
        if (w->app == nullptr) return EM_FALSE;
        int x = 0, y = 0;
        if (!fit(*w).toGame(e->targetX, e->targetY, x, y)) return EM_FALSE;
        w->app->mouseMoved(x, y);
        return EM_FALSE;
    }

    // Listened for on the whole page, so a press that leaves the canvas
    // before the button comes up is still released.
    static EM_BOOL mouseUp(int, const EmscriptenMouseEvent* e, void* user) {
        auto* w = static_cast<ofAppWebWindow*>(user);
        if (w->app == nullptr || !w->buttonDown) return EM_FALSE;
        w->buttonDown = false;
        w->app->mouseReleased(w->lastPressX, w->lastPressY, e->button);
        return EM_FALSE;
    }

    // A finger is a mouse with one button: the newest touch presses at its
    // point, its end releases. Handled here (and the browser's imitation
    // mouse events suppressed) so a tap is one press, not two.
    static EM_BOOL touchStart(int, const EmscriptenTouchEvent* e, void* user) {
        auto* w = static_cast<ofAppWebWindow*>(user);
        if (w->app == nullptr) return EM_TRUE;
        const int count = std::clamp(e->numTouches, 0, 32);
        for (int i = 0; i < count; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            if (!press(*w, t.targetX, t.targetY, 0)) continue;
            w->touchId = t.identifier;
            w->touching = true;
        }
        return EM_TRUE;
    }

    static EM_BOOL touchEnd(int, const EmscriptenTouchEvent* e, void* user) {
        auto* w = static_cast<ofAppWebWindow*>(user);
        if (w->app == nullptr) return EM_TRUE;
        const int count = std::clamp(e->numTouches, 0, 32);
        for (int i = 0; i < count; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged || !w->touching || t.identifier != w->touchId) continue;
            w->touching = false;
            w->app->mouseReleased(w->lastPressX, w->lastPressY, 0);
        }
        return EM_TRUE;
    }

    static int keyCode(const EmscriptenKeyboardEvent* e) {
        const std::string key(e->key, strnlen(e->key, sizeof(e->key)));
        return ofKeyFromDomKey(key);
    }

    static std::string physicalKey(const EmscriptenKeyboardEvent* e) {
        return std::string(e->code, strnlen(e->code, sizeof(e->code)));
    }

    // Presses with Ctrl, Alt or Meta stay the browser's (reload, developer
    // tools); releases never do, or a key let go with Ctrl down stays held.
    static EM_BOOL keyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
        auto* w = static_cast<ofAppWebWindow*>(user);
        const int key = e->ctrlKey || e->altKey || e->metaKey ? -1 : keyCode(e);
        if (w->app == nullptr || key < 0) return EM_FALSE;
        if (w->heldKeys.press(physicalKey(e), key)) w->app->keyPressed(key);
        // A key that types one character ("a", "A", ":", "é") types it, as
        // SDL's text input does on the desktop; "Enter" and "ArrowUp" type
        // nothing.
        const std::size_t length = std::strlen(e->key);
        const auto first = static_cast<unsigned char>(e->key[0]);
        const std::size_t charLength = first < 0x80 ? 1 : first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : 2;
        if (length > 0 && length == charLength && !e->repeat) w->app->textTyped(e->key);
        return EM_TRUE;
    }

    // By the physical key, so Shift let go first still releases "P".
    static EM_BOOL keyUp(int, const EmscriptenKeyboardEvent* e, void* user) {
        auto* w = static_cast<ofAppWebWindow*>(user);
        if (w->app == nullptr) return EM_FALSE;
        const int key = w->heldKeys.release(physicalKey(e), keyCode(e));
        if (key < 0) return EM_FALSE;
        w->app->keyReleased(key);
        return EM_TRUE;
    }

    // Another window or tab has the keyboard and the pointer now: their
    // releases will not come here.
    static void loseFocus(ofAppWebWindow& w) {
        if (w.app == nullptr) return;
        w.heldKeys.clear();
        w.buttonDown = false;
        w.touching = false;
        w.app->windowFocusLost();
    }

    static EM_BOOL blur(int, const EmscriptenFocusEvent*, void* user) {
        loseFocus(*static_cast<ofAppWebWindow*>(user));
        return EM_FALSE;
    }

    static EM_BOOL visibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        if (e->hidden) loseFocus(*static_cast<ofAppWebWindow*>(user));
        return EM_FALSE;
    }
};

ofAppWebWindow::ofAppWebWindow() = default;

ofAppWebWindow::~ofAppWebWindow() {
    if (instance == this) instance = nullptr;
}

void ofAppWebWindow::setupOpenGL(int w, int h, ofWindowMode) {
    instance = this;
    width = w;
    height = h;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The page shows through nowhere, and the game needs no depth or
    // stencil; keeping the drawing buffer is left to tests' snapshots.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(canvasId, &attributes);
    if (handle <= 0 || emscripten_webgl_make_context_current(handle) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::cout << "No WebGL in this browser: the game cannot draw" << std::endl;
        ofWebNoContext();
        return;
    }
    renderer = std::make_unique<ofWebGLRenderer>(w, h);
    if (!renderer->init()) {
        renderer.reset();
        emscripten_webgl_destroy_context(handle);
        ofWebNoContext();
        return;
    }
    context = handle;
    fitCanvas();
}

void ofAppWebWindow::registerCallbacks() {
    emscripten_set_mousedown_callback(canvasId, this, EM_TRUE, &ofWebInput::mouseDown);
    emscripten_set_mousemove_callback(canvasId, this, EM_TRUE, &ofWebInput::mouseMove);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &ofWebInput::mouseUp);
    emscripten_set_touchstart_callback(canvasId, this, EM_TRUE, &ofWebInput::touchStart);
    emscripten_set_touchend_callback(canvasId, this, EM_TRUE, &ofWebInput::touchEnd);
    emscripten_set_touchcancel_callback(canvasId, this, EM_TRUE, &ofWebInput::touchEnd);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &ofWebInput::keyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &ofWebInput::keyUp);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &ofWebInput::blur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &ofWebInput::visibilityChange);
}

void ofAppWebWindow::fitCanvas() {
    // The page lays the canvas out over the whole window; its drawing buffer
    // follows at the screen's own density so nothing is drawn soft.
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(canvasId, &cssWidth, &cssHeight);
    const double density = std::clamp(emscripten_get_device_pixel_ratio(), 0.25, 8.0);
    const int w = std::clamp(static_cast<int>(cssWidth * density + 0.5), 1, 8192);
    const int h = std::clamp(static_cast<int>(cssHeight * density + 0.5), 1, 8192);
    if (w == canvasWidth && h == canvasHeight) return;
    canvasWidth = w;
    canvasHeight = h;
    emscripten_set_canvas_element_size(canvasId, w, h);
    if (renderer) renderer->setCanvasSize(w, h);
}

EM_JS(int, ofWebIsFullscreen, (), { return document.fullscreenElement ? 1 : 0; });

bool ofAppWebWindow::isFullscreen() const {
    return ofWebIsFullscreen() != 0;
}

void ofAppWebWindow::toggleFullscreen() {
    ofWebToggleFullscreen();
}

bool ofAppWebWindow::hasTouchScreen() const {
    return ofWebHasTouchScreen() != 0;
}

void ofAppWebWindow::setFrameRate(float fps) {
    pacer.setRate(fps);
}

void ofAppWebWindow::setWindowTitle(const std::string& title) {
    emscripten_set_window_title(title.c_str());
}

void ofAppWebWindow::setWindowShape(int w, int h) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    if (renderer) renderer->setGameSize(w, h);
}

void ofAppWebWindow::runAppViaInfiniteLoop(ofBaseApp* application) {
    if (context == 0) return;
    app = application;
    ofSetRenderer(renderer.get());
    registerCallbacks();
    // A replay asks for the first frame itself: nothing may run before its
    // events are given.
    paused = ofWebStartsPaused() != 0;
    app->setup();
    ofWebGameStarted();
    ofWebStartAnimationLoop();
    emscripten_unwind_to_js_event_loop();
}

void ofAppWebWindow::runFrame(bool shown) {
    const int frame = framesRun + 1;
    events.deliverDue(frame, [this](const ofInputEvent& e) { ofDeliverInput(*app, e); });
    pads.poll(*app);
    app->update();
    if (shown) {
        renderer->beginFrame(ofGetBackgroundColor());
        app->draw();
        if (snapshotWanted) {
            renderer->readGameArea(snapshot, snapshotWidth, snapshotHeight);
            snapshotWanted = false;
        }
        if (!firstFrameShown) {
            firstFrameShown = true;
            ofWebFirstFrameDrawn();
        }
    }
    // A frame caught up within one display callback is not drawn at all:
    // drawing only shows the game, so skipping it changes nothing.
    framesRun = frame;
}

bool ofAppWebWindow::animationFrame(double now) {
    if (closing) return false;
    if (paused || held) return true;
    const int steps = pacer.stepsAt(now);
    if (steps == 0) return true;
    fitCanvas();
    const double start = nowMs();
    for (int i = 0; i < steps && !closing; ++i) runFrame(i == steps - 1);
    constexpr std::size_t keptTimes = 4096;
    if (frameTimes.size() >= keptTimes)
        frameTimes.erase(frameTimes.begin(), frameTimes.begin() + keptTimes / 2);
    frameTimes.push_back(static_cast<float>(nowMs() - start));
    return !closing;
}

void ofAppWebWindow::inputAt(int frame, EventKind kind, int a, int b) {
    ofInputEvent e;
    e.frame = frame;
    switch (kind) {
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            e.kind = kind == EventKind::KeyDown ? ofInputEvent::Kind::KeyDown : ofInputEvent::Kind::KeyUp;
            e.code = a;
            break;
        case EventKind::MouseDown:
        case EventKind::MouseUp:
            // In game pixels already: the page's tests and replays speak the game's.
            e.kind =
                kind == EventKind::MouseDown ? ofInputEvent::Kind::MouseDown : ofInputEvent::Kind::MouseUp;
            e.x = a;
            e.y = b;
            break;
    }
    events.push(e);
}

void ofAppWebWindow::setPaused(bool pause) {
    paused = pause;
    // Resuming owes nothing for the time spent paused.
    if (!paused) pacer.restart();
}

void ofAppWebWindow::setHeld(bool hold) {
    if (held && !hold) pacer.restart();
    held = hold;
}

void ofAppWebWindow::step(int frames, bool drawLast) {
    if (app == nullptr || context == 0) return;
    fitCanvas();
    for (int i = 0; i < frames && !closing; ++i) runFrame(drawLast && i == frames - 1);
}

const std::vector<std::uint8_t>& ofAppWebWindow::getSnapshot(int& w, int& h) const {
    w = snapshotWidth;
    h = snapshotHeight;
    return snapshot;
}

// What the page's JavaScript calls: the loop, and the hooks for tests and
// replays. Every hook is harmless before the game runs or after it ends.
extern "C" {

EMSCRIPTEN_KEEPALIVE int ofWebAnimationFrame(double now) {
    return instance != nullptr && instance->animationFrame(now);
}

EMSCRIPTEN_KEEPALIVE int ofWebFramesRun() {
    return instance ? instance->getFramesRun() : 0;
}

EMSCRIPTEN_KEEPALIVE void ofWebInputAt(int frame, int kind, int a, int b) {
    if (instance == nullptr || kind < 0 || kind > 3) return;
    instance->inputAt(frame, static_cast<ofAppWebWindow::EventKind>(kind), a, b);
}

EMSCRIPTEN_KEEPALIVE void ofWebSetPaused(int paused) {
    if (instance) instance->setPaused(paused != 0);
}

// The page holds the game while it shows something in its place.
EMSCRIPTEN_KEEPALIVE void ofWebSetHeld(int held) {
    if (instance) instance->setHeld(held != 0);
}

// Runs up to `frames` frames at once (at most a minute of play per call).
EMSCRIPTEN_KEEPALIVE void ofWebStep(int frames) {
    if (instance) instance->step(std::clamp(frames, 0, 3600));
}

// The same without drawing them: a replay checked frame by frame runs at
// the game's speed, not the canvas's.
EMSCRIPTEN_KEEPALIVE void ofWebStepUnseen(int frames) {
    if (instance) instance->step(std::clamp(frames, 0, 3600), false);
}

EMSCRIPTEN_KEEPALIVE void ofWebRequestSnapshot() {
    if (instance) instance->requestSnapshot();
}

// The kept picture: its width and height written to the two ints, its RGBA
// bytes returned (null when there is none).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ofWebSnapshot(int* w, int* h) {
    int sw = 0;
    int sh = 0;
    const std::uint8_t* data = nullptr;
    if (instance) {
        const auto& pixels = instance->getSnapshot(sw, sh);
        if (!pixels.empty()) data = pixels.data();
    }
    if (w) *w = sw;
    if (h) *h = sh;
    return data;
}

EMSCRIPTEN_KEEPALIVE int ofWebFrameTimeCount() {
    return instance ? static_cast<int>(instance->getFrameTimes().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const float* ofWebFrameTimes() {
    return instance && !instance->getFrameTimes().empty() ? instance->getFrameTimes().data() : nullptr;
}

}  // extern "C"
