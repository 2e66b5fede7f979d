#include "sprites/NorthPoleSprite.h"

#include "sprites/SnowflakeSprite.h"

namespace Brinmoor {

const char* const NorthPoleSprite::completeSoundFile = "Audio//level-completed.mp3";

NorthPoleSprite::NorthPoleSprite(int x, int y, int width, int height, bool alternate, LevelEvents* events)
    : GameSprite(x, y, width, height, 1),
      alternate(alternate),
      events(events),
      completeSound(completeSoundFile, false) {
    frames.emplace_back(alternate ? "polefs2.png" : "polefs.png");
    frameDuration = 10;
    restitution = 0.6;
    friction = 0.9;
}

// The snowflake keeps touching the pole for a few frames while it bounces
// off: only the first of them counts.
void NorthPoleSprite::onContact(Vector&, GameSprite* other) {
    if (!armed) return;
    LevelEvent reached;
    if (auto* snowflake = dynamic_cast<SnowflakeSprite*>(other)) reached.score = snowflake->score;
    if (events != nullptr) events->raise(std::move(reached));
    if (!completeSound.getIsPlaying()) completeSound.play();
    armed = false;
}

}  // namespace Brinmoor
