#include "sprites/NorthPoleSprite.h"

#include "core/ScreenManager.h"
#include "sprites/SnowflakeSprite.h"

namespace Brinmoor {

NorthPoleSprite::NorthPoleSprite(int x, int y, int width, int height, bool alternate,
                                 ScreenManager* screenManager)
    : GameSprite(x, y, width, height, 1),
      screenManager(screenManager),
      levelCompleteScreen("Level Complete"),
      completeSound("Audio//level-completed.mp3", false) {
    frames.emplace_back(alternate ? "polefs2.png" : "polefs.png");
    frameDuration = 10;
    restitution = 0.6;
    friction = 0.9;
}

// The snowflake keeps touching the pole for a few frames while it bounces
// off: only the first of them counts.
void NorthPoleSprite::onContact(Vector&, GameSprite* other) {
    if (!armed) return;
    // The overlay keeps the finished level's score as its best-score record.
    if (auto* snowflake = dynamic_cast<SnowflakeSprite*>(other)) levelCompleteScreen.score = snowflake->score;
    if (screenManager != nullptr) screenManager->addScreen(levelCompleteScreen);
    if (!completeSound.getIsPlaying()) completeSound.play();
    armed = false;
}

}  // namespace Brinmoor
