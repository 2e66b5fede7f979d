#pragma once

#include "core/GameSound.h"
#include "sprites/GameSprite.h"
#include "sprites/LevelEvents.h"

namespace Brinmoor {

// The level's goal. The first touch raises the goal-reached event with the
// snowflake's score and plays its sound; later touches only bounce the
// snowflake.
class NorthPoleSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<NorthPoleSprite>(*this); }
    const char* kindName() const override { return alternate ? "northpole2" : "northpole"; }
    static const char* const completeSoundFile;

    NorthPoleSprite(int x, int y, int width, int height, bool alternate, LevelEvents* events);

    void onContact(Vector& normal, GameSprite* other) override;

    bool alternate = false;         // the second picture, as the file's "northpole2"
    LevelEvents* events = nullptr;  // not owned
    bool armed = true;
    GameSound completeSound;
};

}  // namespace Brinmoor
