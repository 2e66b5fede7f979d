#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A fan vent in the background, its three blades turning every 11 frames.
class VentSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<VentSprite>(*this); }
    const char* kindName() const override { return "fan"; }
    VentSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 3) {
        frames = {"fan1.png", "fan2.png", "fan3.png"};
        restitution = 1.0;
    }
};

}  // namespace Brinmoor
