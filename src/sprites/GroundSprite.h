#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// The solid part of a tile's foreground picture: never drawn on its own (the
// tile draws it), it is only what the snowflake bounces off.
class GroundSprite : public GameSprite {
public:
    GroundSprite() = default;
    GroundSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {}

    const char* kindName() const override { return "ground"; }
};

}  // namespace Brinmoor
