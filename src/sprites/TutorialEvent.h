#pragma once

#include <string>

#include "screens/PauseScreen.h"
#include "sprites/GameSprite.h"

namespace Brinmoor {

class ScreenManager;

// An invisible trigger zone of the tutorial. Kinds 0 to 3 open an overlay
// with a line of text and a hint picture the first time the snowflake enters;
// kind 4 pushes the snowflake to the right on every frame it is inside.
class TutorialEvent : public GameSprite {
public:
    static constexpr int pushKind = 4;
    static constexpr double push = 30.0;  // momentum added per frame of overlap

    TutorialEvent() = default;
    TutorialEvent(int x, int y, int width, int height, std::string text, int kind,
                  ScreenManager* screenManager);
    TutorialEvent(const TutorialEvent& other) = default;
    TutorialEvent& operator=(const TutorialEvent& other) = default;

    void onContact(Vector& normal, GameSprite* other) override;

    std::string text;
    int kind = 0;
    ScreenManager* screenManager = nullptr;  // not owned
    PauseScreen pauseScreen;
    bool armed = false;
};

}  // namespace Brinmoor
