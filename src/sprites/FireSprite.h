#pragma once

#include "sprites/GameSprite.h"

namespace Brinmoor {

// A fire: every contact frame heats the snowflake, taking 40 from the green
// and blue of its pictures.
class FireSprite : public GameSprite {
public:
    std::unique_ptr<GameSprite> clone() const override { return std::make_unique<FireSprite>(*this); }
    const char* kindName() const override { return "fire"; }
    FireSprite(int x, int y, int width, int height);

    void onContact(Vector& normal, GameSprite* other) override;
};

// What a hot obstacle does to the snowflake it touches.
void heatUp(GameSprite& snowflake, double push);

}  // namespace Brinmoor
