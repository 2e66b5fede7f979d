#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A tree: scenery, or an obstacle the snowflake bounces off with a "hey".
class TreeSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<TreeSprite>(*this); }
    const char* kindName() const override { return "tree"; }
    TreeSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
        frames.emplace_back("tree.png");
    }
};

}  // namespace Brinmoor
