#pragma once

#include <functional>

namespace Brinmoor {

class GameSprite;

// Moments inside a frame that cannot be read from the state left after it:
// which sprites the snowflake touched, and a melt that sent it back. The game
// itself never listens; tools that trace a run (the simulator) set the hooks.
// An unset hook costs one test per event.
struct GameEvents {
    static std::function<void(const GameSprite& other)> onSnowflakeContact;
    static std::function<void()> onRespawn;

    static void snowflakeContact(const GameSprite& other) {
        if (onSnowflakeContact) onSnowflakeContact(other);
    }
    static void respawn() {
        if (onRespawn) onRespawn();
    }
};

}  // namespace Brinmoor
