#pragma once

#include <string>

#include "sprites/GameSprite.h"
#include "sprites/LevelEvents.h"

namespace Brinmoor {

// An invisible trigger zone of the tutorial. Kinds 0 to 3 raise a hint (a
// line of text and a hint picture, which the level's screen shows as an
// overlay) the first time the snowflake enters; kind 4 pushes the snowflake
// to the right on every frame it is inside. A kind 0 zone shows `picture`
// when it names one: a level's own hints bring their pictures that way.
class TutorialEvent : public GameSprite {
public:
    static constexpr int pushKind = 4;
    static constexpr double push = 30.0;  // momentum added per frame of overlap

    TutorialEvent() = default;
    TutorialEvent(int x, int y, int width, int height, std::string text, int kind, LevelEvents* events);
    TutorialEvent(const TutorialEvent& other) = default;
    TutorialEvent& operator=(const TutorialEvent& other) = default;

    void onContact(Vector& normal, GameSprite* other) override;

    std::string text;
    std::string picture;  // a Textures file for a kind 0 hint, or empty
    int kind = 0;
    int hint = 0;                   // the hint's number in its level, from 1; 0 for the push
    LevelEvents* events = nullptr;  // not owned
    bool armed = false;
};

}  // namespace Brinmoor
