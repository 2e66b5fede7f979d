#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A star worth 100 points. Once collected the level drops it after its next
// update, and the collision pass no longer reports it.
class CollectSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<CollectSprite>(*this); }
    const char* kindName() const override { return "star"; }
    CollectSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 2) {
        frames = {"star.png", "star2.png"};
        frameDuration = 5;
        isCollectable = true;
    }

    void onContact(Vector&, GameSprite*) override { collected = true; }

    bool collected = false;
};

}  // namespace Brinmoor
