#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A column of smoke that rises one pixel per frame through the 119 pixels
// above where it was placed and starts again, a 120-frame cycle. It has no
// body, so it moves its collision box itself. Hot like a fire.
class SmokeSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<SmokeSprite>(*this); }
    const char* kindName() const override { return "smoke"; }
    static constexpr int riseHeight = 120;

    SmokeSprite(int x, int y, int width, int height);

    void update(int now) override;
    void onContact(Vector& normal, GameSprite* other) override;

    int topY = 0;
};

}  // namespace Brinmoor
