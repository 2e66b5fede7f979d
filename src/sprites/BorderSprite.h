#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// An invisible one-pixel wall along an edge of the level. It is never updated
// or drawn; the snowflake bounces off it at full speed.
class BorderSprite : public GameSprite {
public:
    const char* kindName() const override { return "border"; }
    BorderSprite() = default;
    BorderSprite(int x, int y, int width, int height, LevelEdge side) : GameSprite(x, y, width, height, 1) {
        restitution = 1.0;
        edge = side;
    }
};

}  // namespace Brinmoor
