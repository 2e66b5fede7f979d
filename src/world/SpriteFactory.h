#pragma once

#include <memory>

#include "level/BackgroundObject.h"
#include "level/Checkpoint.h"
#include "level/Obstacle.h"
#include "sprites/GameSprite.h"
#include "sprites/LevelEvents.h"

namespace Brinmoor {

// The one place where a level file's objects become sprites. Each returns the
// sprite an object of that kind becomes, standing where the level file puts
// it, or null for a kind that has none. Goals raise their events into
// `events`.
std::unique_ptr<GameSprite> obstacleSprite(const Obstacle& o);
std::unique_ptr<GameSprite> checkpointSprite(const Checkpoint& o, LevelEvents* events);
std::unique_ptr<GameSprite> scenerySprite(const BackgroundObject& o, LevelEvents* events);

}  // namespace Brinmoor
