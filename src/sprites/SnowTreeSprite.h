#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A snowy tree: scenery, or an obstacle the snowflake bounces off with a "hey".
class SnowTreeSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<SnowTreeSprite>(*this); }
    const char* kindName() const override { return "snowtree"; }
    SnowTreeSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
        frames.emplace_back("snowtree.png");
    }
};

}  // namespace Brinmoor
