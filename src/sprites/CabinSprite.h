#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A cabin in the background; decoration only.
class CabinSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<CabinSprite>(*this); }
    const char* kindName() const override { return "cabin"; }
    CabinSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
        frames.emplace_back("cabin.png");
    }
};

}  // namespace Brinmoor
