// A pad plays the real game in the real SDL window: SDL's virtual pad (a
// game controller as far as SDL knows) is plugged in after the window opens,
// chooses Play with A, aims below the snowflake with the left stick, pushes
// it with A and pauses and resumes with Start. Every step waits for the game
// to show what the last one did. The run the game recorded is written out
// for the simulator to replay (window_test.sh pad), with the snowflake's
// place after the push as the window saw it.
//
// Usage: padplay RUN.txt   (status 0 when every step happened)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "BrinmoorApp.h"
#include "core/InputScript.h"
#include "core/RunRecorder.h"
#include "platform/desktop/ofAppSDLWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofUtils.h"
#include "screens/MenuScreen.h"

namespace {

using Brinmoor::Vector;

// Generous: the software renderer on a loaded machine may draw a few
// frames a second, and the intro alone is 1200 frames.
constexpr int framesAllowed = 20000;

class PadPlayer : public BrinmoorApp {
public:
    explicit PadPlayer(std::string out) : runFile(std::move(out)) {}

    void setup() override {
        BrinmoorApp::setup();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Brinmoor test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
        if (joystick == nullptr) fail(std::string("no virtual pad: ") + SDL_GetError());
    }

    void update() override {
        if (++framesSeen > framesAllowed) fail("gave up waiting at step " + std::to_string(step));
        act();
        BrinmoorApp::update();
    }

    // 0 when every step happened.
    int result() const { return step == 9 ? status : 1; }

private:
    int status = 0;
    void fail(const std::string& why) {
        std::printf("FAIL: %s\n", why.c_str());
        status = 1;
        ofRequestClose();
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    }
    bool onStack(const void* screen) const {
        const auto& s = game.screenManager.screens;
        return std::find(s.begin(), s.end(), screen) != s.end();
    }
    Brinmoor::LevelWorld& world() { return game.menu.gameplay.world; }

    // One step a frame at most; each waits for what the game shows.
    void act() {
        SDL_GameController* pad = joystick == nullptr
                                      ? nullptr
                                      : SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick));
        switch (step) {
            case 0:  // the game has opened the pad as a controller, the menu its level
                if (pad != nullptr && game.menu.levelContentReady)
                    button(SDL_CONTROLLER_BUTTON_A, true), ++step;
                break;
            case 1:
                if (onStack(&game.menu.gameplay)) button(SDL_CONTROLLER_BUTTON_A, false), ++step;
                break;
            case 2:  // the snowflake is the player's: aim below it
                if (!world().introRunning && game.menu.gameplay.padMarker.y != 0)
                    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767), ++step;
                break;
            case 3:
                if (pad != nullptr && markerBelow()) {
                    falling = world().snowflake.body->momentum.y;
                    button(SDL_CONTROLLER_BUTTON_A, true);
                    ++step;
                }
                break;
            case 4:  // the push was taken in the last update
                if (world().snowflake.body->momentum.y < falling - 30) {
                    waited = 0;
                    button(SDL_CONTROLLER_BUTTON_A, false);
                    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
                    button(SDL_CONTROLLER_BUTTON_START, true);
                    ++step;
                } else if (++waited > 3) {
                    fail("A did not push the snowflake up");
                }
                break;
            case 5:
                if (game.screenManager.screens.back() != &game.menu.gameplay)
                    button(SDL_CONTROLLER_BUTTON_START, false), ++step;
                break;
            case 6:
                button(SDL_CONTROLLER_BUTTON_START, true), ++step;
                break;
            case 7:
                if (game.screenManager.screens.back() == &game.menu.gameplay)
                    button(SDL_CONTROLLER_BUTTON_START, false), ++step;
                break;
            case 8:  // a second of play after the pause, for the replay to follow
                if (++waited > 60) finish();
                break;
            default:
                break;
        }
    }

    bool markerBelow() {
        const Vector& marker = game.menu.gameplay.padMarker;
        const auto* body = world().snowflake.body;
        return marker.y - (body->position.y - world().camera.y) > 30;
    }

    void finish() {
        const Brinmoor::Script run = game.recorder.finish();
        std::ofstream(runFile) << Brinmoor::InputScript::format(run);
        const bool pressed = std::any_of(
            run.events.begin(), run.events.end(),
            [](const Brinmoor::InputEvent& e) { return e.kind == Brinmoor::InputEvent::Kind::Press; });
        if (!pressed) fail("the run holds no press for the pad's push");
        std::printf("pad: chose Play, pushed, paused and went on; %zu events and %zu positions recorded\n",
                    run.events.size(), run.path.size());
        step = 9;
        ofRequestClose();
    }

    std::string runFile;
    SDL_Joystick* joystick = nullptr;
    int step = 0;
    int framesSeen = 0;
    int waited = 0;
    double falling = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: padplay RUN.txt\n");
        return 2;
    }
    ofSetDataPathRoot(BRINMOOR_DATA_DIR);
    ofAppSDLWindow window;
    ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    if (!window.isOpen()) return 1;
    int status = 1;
    struct Keep : PadPlayer {
        using PadPlayer::PadPlayer;
        int* out = nullptr;
        void exit() override { *out = result(); }
    };
    auto* app = new Keep(argv[1]);
    app->out = &status;
    ofRunApp(app);
    return status;
}
