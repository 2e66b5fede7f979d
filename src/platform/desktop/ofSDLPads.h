#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <bitset>
#include <map>
#include <string>

#include "platform/ofGamepad.h"

class ofBaseApp;

// The desktop's pads, through SDL's game controller layer: SDL's own
// mappings, then the player's (SDL_GAMECONTROLLERCONFIG, which SDL reads,
// and gamecontrollerdb.txt in the player's folder). Pads come and go while
// the game runs; every pad's buttons reach the game, and the pad used last
// is the one whose stick aims and which rumbles.
class ofSDLPads {
public:
    ofSDLPads() = default;
    ofSDLPads(const ofSDLPads&) = delete;
    ofSDLPads& operator=(const ofSDLPads&) = delete;
    ~ofSDLPads();

    // False (with one line) when SDL has no pads to offer; the game goes on.
    bool open();
    void close();
    // Passes a pad's event to `app`; false for events that are not a pad's.
    bool handle(const SDL_Event& event, ofBaseApp& app);
    void rumble(int milliseconds);

    // Adds the mappings in `text`, one a line, as read from `from`; one line
    // on standard output when some are not mappings.
    static void addMappings(const std::string& text, const std::string& from);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::bitset<16> held;
        float x = 0;
        float y = 0;
    };
    void added(int deviceIndex);
    void removed(int instance, ofBaseApp& app);
    void button(int instance, int sdlButton, bool down, ofBaseApp& app);
    void axis(int instance, int sdlAxis, int value, ofBaseApp& app);

    bool opened = false;
    std::map<int, Pad> pads;  // by SDL's instance id
    int playing = -1;         // the pad used last
    float reportedX = 0;
    float reportedY = 0;
};
