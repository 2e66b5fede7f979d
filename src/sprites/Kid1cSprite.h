#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A child in the background; decoration only.
class Kid1cSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<Kid1cSprite>(*this); }
    const char* kindName() const override { return "kid1c"; }
    Kid1cSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
        frames.emplace_back("kid1c.png");
    }
};

}  // namespace Brinmoor
