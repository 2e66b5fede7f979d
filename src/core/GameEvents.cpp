/*
 * Defines the process-wide hooks, empty at start, and the melt count.
 */
#include "core/GameEvents.h"

namespace Brinmoor {

std::function<void(const GameSprite& other)> GameEvents::onSnowflakeContact;
std::function<void()> GameEvents::onRespawn;
int GameEvents::respawns = 0;

}  // namespace Brinmoor
