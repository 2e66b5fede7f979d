#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A shovel stuck in the snow: the snowflake bounces off it at full speed.
class ShovelSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<ShovelSprite>(*this); }
    const char* kindName() const override { return "shovel"; }
    ShovelSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
        frames.emplace_back("shovel.png");
        restitution = 1.0;
    }
};

}  // namespace Brinmoor
