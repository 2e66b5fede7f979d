#pragma once

#include <array>
#include <bitset>

class ofBaseApp;

// The page's pads, through the Gamepad API, read once before each frame's
// update. Only pads that report the standard mapping are played: their
// buttons sit where the kit's names say. Every pad's buttons reach the game;
// the pad used last is the one whose stick aims.
class ofWebPads {
public:
    void poll(ofBaseApp& app);

private:
    static constexpr int maxPads = 4;
    struct Pad {
        bool seen = false;
        std::bitset<17> held;
        float x = 0;
        float y = 0;
    };
    void release(Pad& pad, ofBaseApp& app);

    std::array<Pad, maxPads> pads;
    int playing = -1;
    float reportedX = 0;
    float reportedY = 0;
};
