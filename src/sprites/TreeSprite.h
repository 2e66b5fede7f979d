#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A tree: scenery, or an obstacle the snowflake bounces off with a "hey".
class TreeSprite : public GameSprite {
public:
    TreeSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
        frames.emplace_back("tree.png");
    }
};

}  // namespace Brinmoor
