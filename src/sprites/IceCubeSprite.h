#pragma once

#include "sprites/GameSprite.h"
#include "sprites/RefreshingSprite.h"

namespace Brinmoor {

// An ice cube: each contact frame cools the snowflake a little (green and blue
// up by 2) and makes the snowflake's position of the moment its respawn
// point. It sends the snowflake straight back along the normal at a fifth of
// its speed.
class IceCubeSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<IceCubeSprite>(*this); }
    const char* kindName() const override { return "icecube"; }
    IceCubeSprite(int x, int y, int width, int height);

    // Draws the cube and clears `touched` for the next frame.
    void draw(int offsetX, int offsetY) override;
    void onContact(Vector& normal, GameSprite* other) override;

    bool touched = false;
    // Its bubble, 30 pixels right of and 60 above the cube's corner.
    RefreshingSprite refreshing;
};

}  // namespace Brinmoor
