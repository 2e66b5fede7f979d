#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A child in the background; decoration only.
class Kid3Sprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<Kid3Sprite>(*this); }
    const char* kindName() const override { return "kid3"; }
    Kid3Sprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
        frames.emplace_back("kid3.png");
    }
};

}  // namespace Brinmoor
