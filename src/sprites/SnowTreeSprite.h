#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A snowy tree: scenery, or an obstacle the snowflake bounces off with a "hey".
class SnowTreeSprite : public GameSprite {
public:
    SnowTreeSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
        frames.emplace_back("snowtree.png");
    }
};

}  // namespace Brinmoor
