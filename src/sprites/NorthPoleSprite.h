#pragma once

#include "core/GameSound.h"
#include "screens/LevelCompleteScreen.h"
#include "sprites/GameSprite.h"

namespace Brinmoor {

class ScreenManager;

// The level's goal. The first touch shows the level-complete overlay and
// plays its sound; later touches only bounce the snowflake.
class NorthPoleSprite : public GameSprite {
public:
    NorthPoleSprite(int x, int y, int width, int height, bool alternate, ScreenManager* screenManager);

    void onContact(Vector& normal, GameSprite* other) override;

    ScreenManager* screenManager = nullptr;  // not owned
    LevelCompleteScreen levelCompleteScreen;
    bool armed = true;
    GameSound completeSound;
};

}  // namespace Brinmoor
