#pragma once

#include <string>

#include "sprites/GameSprite.h"
#include "sprites/LevelEvents.h"

namespace Brinmoor {

// An invisible area of a level that acts when the snowflake is inside it:
// the first level's tutorial zones and the hints of the others. The hint
// kinds raise a hint (a line of text and a hint picture, which the level's
// screen shows as an overlay) the first time the snowflake enters; a push
// zone pushes the snowflake to the right on every frame it is inside.
class TriggerZone : public GameSprite {
public:
    enum class Kind {
        hint,     // a level's own hint: its text, and `picture` when it names one
        tapHint,  // the tutorial's: tap to push, hot things hurt, a cube cools
        hotHint,
        cubeHint,
        push,
    };
    static constexpr double push = 30.0;  // momentum added per frame of overlap

    TriggerZone() = default;
    TriggerZone(int x, int y, int width, int height, std::string text, Kind kind, LevelEvents* events);
    TriggerZone(const TriggerZone& other) = default;
    TriggerZone& operator=(const TriggerZone& other) = default;

    const char* kindName() const override { return "zone"; }
    void onContact(Vector& normal, GameSprite* other) override;

    std::string text;
    std::string picture;  // a Textures file for a level's own hint, or empty
    Kind kind = Kind::hint;
    int hint = 0;                   // the hint's number in its level, from 1; 0 for the push
    LevelEvents* events = nullptr;  // not owned
    bool armed = false;
};

}  // namespace Brinmoor
