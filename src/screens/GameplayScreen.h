#pragma once

#include "core/GameScreen.h"
#include "core/Vector.h"
#include "level/LevelData.h"
#include "platform/ofTrueTypeFont.h"
#include "screens/LevelWorld.h"
#include "screens/PlayerPauseScreen.h"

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
    // Builds the level afresh from its data and starts it again, intro
    // first. Called from inside the stack's update, it waits until the
    // walk has returned, as the old level is freed.
    void restart();

    LevelData levelData;
    bool showScore = false;
    ofTrueTypeFont scoreFont;
    ofTrueTypeFont scoreFlashFont;
    int lastScore = 0;
    int scoreFlashFrames = 0;
    LevelWorld world;
    Vector tapMarker;
    // The pause the player opens with Esc or P.
    PlayerPauseScreen pauseScreen;

private:
    // Esc, P or a lost focus pauses; R restarts.
    void handleComfortKeys(InputState& input);
};

}  // namespace Brinmoor
