#pragma once

#include <functional>

namespace Brinmoor {

class GameSprite;

// Moments inside a frame that cannot be read from the state left after it:
// which sprites the snowflake touched, and a melt that sent it back. Tools
// that trace a run (the simulator) set the hooks; the game itself only counts
// the melts, to rumble the pad. An unset hook costs one test per event.
struct GameEvents {
    static std::function<void(const GameSprite& other)> onSnowflakeContact;
    static std::function<void()> onRespawn;
    // Melts so far in this process, whoever listens.
    static int respawns;

    static void snowflakeContact(const GameSprite& other) {
        if (onSnowflakeContact) onSnowflakeContact(other);
    }
    static void respawn() {
        respawns += 1;
        if (onRespawn) onRespawn();
    }
};

}  // namespace Brinmoor
