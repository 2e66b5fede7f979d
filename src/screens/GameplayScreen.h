#pragma once

#include "core/GameScreen.h"
#include "core/Vector.h"
#include "level/LevelData.h"
#include "platform/ofTrueTypeFont.h"
#include "screens/LevelWorld.h"

namespace Brinmoor {

// The screen a level is played on: it lets its world run, turns a click
// into a push on the snowflake, and draws the world, the score and a marker
// where the player is pressing. It never runs the base transition update.
class GameplayScreen : public GameScreen {
public:
    static constexpr double tapImpulse = 70.0;
    static constexpr int scoreFlashDraws = 10;

    GameplayScreen();
    explicit GameplayScreen(const LevelData& levelData);
    GameplayScreen& operator=(const GameplayScreen& other) = default;

    void loadContent() override;
    void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;
    void drawScore();

    LevelData levelData;
    bool showScore = false;
    ofTrueTypeFont scoreFont;
    ofTrueTypeFont scoreFlashFont;
    int lastScore = 0;
    int scoreFlashFrames = 0;
    LevelWorld world;
    Vector tapMarker;
};

}  // namespace Brinmoor
