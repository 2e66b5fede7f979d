#include "platform/desktop/ofSDLPads.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <iostream>

#include "platform/ofBaseApp.h"

namespace {
// Big enough for any real collection of mappings (SDL's community file is
// about 300 kB); a larger file is not read.
constexpr std::streamsize longestMappingsFile = 4 << 20;

bool kitButton(int sdlButton, ofPadButton& out) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            out = ofPadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = ofPadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = ofPadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = ofPadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = ofPadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = ofPadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = ofPadButton::Up;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = ofPadButton::Down;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = ofPadButton::Left;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = ofPadButton::Right;
            return true;
        default:
            return false;
    }
}

float unitAxis(int value) {
    return std::fmax(-1.0f, static_cast<float>(value) / 32767.0f);
}

// The player's own file, read whole (never run); one line when it cannot
// be read or holds lines that are not mappings.
void addMappingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // most players have none
    std::string text(static_cast<std::size_t>(longestMappingsFile) + 1, '\0');
    in.read(text.data(), longestMappingsFile + 1);
    if (in.gcount() > longestMappingsFile) {
        std::cout << "Pads: " << path << " is larger than 4 MB and was not read" << std::endl;
        return;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    ofSDLPads::addMappings(text, path);
}
}  // namespace

ofSDLPads::~ofSDLPads() {
    close();
}

void ofSDLPads::addMappings(const std::string& text, const std::string& from) {
    const ofPadMappingsRead read = ofReadPadMappings(
        text, [](const std::string& line) { return SDL_GameControllerAddMapping(line.c_str()) >= 0; });
    const std::string problem = ofPadMappingsProblem(read, from);
    if (!problem.empty()) std::cout << problem << std::endl;
}

bool ofSDLPads::open() {
    if (opened) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::cout << "Pads: none can be used (" << SDL_GetError() << ")" << std::endl;
        return false;
    }
    opened = true;
    // SDL has read SDL_GAMECONTROLLERCONFIG already, quietly: read it again
    // to tell the player about lines it could not take.
    if (const char* config = SDL_getenv("SDL_GAMECONTROLLERCONFIG"))
        addMappings(config, "SDL_GAMECONTROLLERCONFIG");
    if (!ofGetPadMappingsFolder().empty())
        addMappingsFile(ofGetPadMappingsFolder() + "/gamecontrollerdb.txt");
    // Pads already plugged in arrive as device-added events, like new ones.
    return true;
}

void ofSDLPads::close() {
    for (auto& entry : pads) SDL_GameControllerClose(entry.second.controller);
    pads.clear();
    playing = -1;
    if (opened) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    opened = false;
}

bool ofSDLPads::handle(const SDL_Event& event, ofBaseApp& app) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            added(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(event.cdevice.which, app);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, app);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis.which, event.caxis.axis, event.caxis.value, app);
            return true;
        default:
            return false;
    }
}

void ofSDLPads::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads.count(instance) != 0) {
        SDL_GameControllerClose(controller);  // told twice: at start and by the hot-plug check
        return;
    }
    pads[instance].controller = controller;
}

// A pad pulled out lets go of what it held, so nothing stays pressed.
void ofSDLPads::removed(int instance, ofBaseApp& app) {
    const auto it = pads.find(instance);
    if (it == pads.end()) return;
    for (int b = 0; b < static_cast<int>(it->second.held.size()); ++b) {
        ofPadButton kit{};
        if (it->second.held[b] && kitButton(b, kit)) app.padReleased(kit);
    }
    SDL_GameControllerClose(it->second.controller);
    pads.erase(it);
    if (playing == instance) {
        playing = -1;
        if (reportedX != 0 || reportedY != 0) app.padStickMoved(0, 0);
        reportedX = reportedY = 0;
    }
}

void ofSDLPads::button(int instance, int sdlButton, bool down, ofBaseApp& app) {
    const auto it = pads.find(instance);
    ofPadButton kit{};
    if (it == pads.end() || !kitButton(sdlButton, kit)) return;
    if (it->second.held[static_cast<std::size_t>(sdlButton)] == down) return;
    it->second.held[static_cast<std::size_t>(sdlButton)] = down;
    if (down) playing = instance;
    if (down)
        app.padPressed(kit);
    else
        app.padReleased(kit);
}

// Only the playing pad's stick aims; another pad's stick pushed past its
// dead zone makes that pad the playing one.
void ofSDLPads::axis(int instance, int sdlAxis, int value, ofBaseApp& app) {
    const auto it = pads.find(instance);
    if (it == pads.end()) return;
    Pad& pad = it->second;
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTX)
        pad.x = unitAxis(value);
    else if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTY)
        pad.y = unitAxis(value);
    else
        return;
    const bool outside = std::hypot(pad.x, pad.y) > ofPadDeadZone;
    if (instance != playing && !outside) return;
    playing = instance;
    const float x = outside ? pad.x : 0;
    const float y = outside ? pad.y : 0;
    // Steps of 1/64: a stick's noise would otherwise be an event a frame.
    if (std::fabs(x - reportedX) < 1.0f / 64 && std::fabs(y - reportedY) < 1.0f / 64 && (x != 0 || y != 0))
        return;
    if (x == reportedX && y == reportedY) return;
    reportedX = x;
    reportedY = y;
    app.padStickMoved(x, y);
}

void ofSDLPads::rumble(int milliseconds) {
    const auto it = pads.find(playing);
    if (it == pads.end() || milliseconds <= 0) return;
    SDL_GameControllerRumble(it->second.controller, 0x6000, 0xC000, static_cast<Uint32>(milliseconds));
}
