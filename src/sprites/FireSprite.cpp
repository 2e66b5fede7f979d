#include "sprites/FireSprite.h"

namespace Brinmoor {

FireSprite::FireSprite(int x, int y, int width, int height) : GameSprite(x, y, width, height, 3) {
    frames = {"firefs.png", "fire2fs.png", "fire3fs.png"};
    restitution = 1.0;
}

void heatUp(GameSprite& snowflake, double push) {
    snowflake.tint(0, -40, -40, 0);
    // A push on the force accumulator only: the next simulation step clears
    // the accumulator before it integrates, so the motion stays as it is.
    if (snowflake.body != nullptr) snowflake.body->force = snowflake.body->force + Vector(0, push, 0);
}

void FireSprite::onContact(Vector&, GameSprite* other) {
    if (other != nullptr) heatUp(*other, 0.5);
}

}  // namespace Brinmoor
