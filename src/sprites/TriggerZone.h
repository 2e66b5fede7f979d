#pragma once

#include <string>

#include "sprites/GameSprite.h"
#include "sprites/LevelEvents.h"

namespace Brinmoor {

// An invisible area of a level that acts when the snowflake is inside it:
// the first level's tutorial zones and the hints of the others. Kinds 0 to 3
// raise a hint (a line of text and a hint picture, which the level's screen
// shows as an overlay) the first time the snowflake enters; kind 4 pushes
// the snowflake to the right on every frame it is inside. A kind 0 zone
// shows `picture` when it names one: a level's own hints bring their
// pictures that way.
class TriggerZone : public GameSprite {
public:
    static constexpr int pushKind = 4;
    static constexpr double push = 30.0;  // momentum added per frame of overlap

    TriggerZone() = default;
    TriggerZone(int x, int y, int width, int height, std::string text, int kind, LevelEvents* events);
    TriggerZone(const TriggerZone& other) = default;
    TriggerZone& operator=(const TriggerZone& other) = default;

    const char* kindName() const override { return "zone"; }
    void onContact(Vector& normal, GameSprite* other) override;

    std::string text;
    std::string picture;  // a Textures file for a kind 0 hint, or empty
    int kind = 0;
    LevelEvents* events = nullptr;  // not owned
    bool armed = false;
};

}  // namespace Brinmoor
