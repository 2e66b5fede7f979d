#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// The "aah" bubble that belongs to an ice cube.
class RefreshingSprite : public GameSprite {
public:
    const char* kindName() const override { return "bubble"; }
    static constexpr int bubbleWidth = 35;
    static constexpr int bubbleHeight = 27;

    RefreshingSprite(int x, int y) : GameSprite(x, y, bubbleWidth, bubbleHeight, 1) {
        frames.emplace_back("aah.png");
    }
};

}  // namespace Brinmoor
