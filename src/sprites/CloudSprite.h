#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// The cloud at the top of the level, always drawn at opacity 110 whatever
// alpha it was given.
class CloudSprite : public GameSprite {
public:
    const char* kindName() const override { return "cloud"; }
    static constexpr int cloudAlpha = 110;

    CloudSprite() = default;
    CloudSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 1) {
        frames.emplace_back("cloudfix.png");
    }

    void draw(int offsetX, int offsetY) override {
        alpha = cloudAlpha;
        GameSprite::draw(offsetX, offsetY);
    }
};

}  // namespace Brinmoor
