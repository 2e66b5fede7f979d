/*
 * A contact cools the other sprite and stores its current corner as the start that
 * SnowflakeSprite::melt() returns to.
 */
#include "sprites/IceCubeSprite.h"

namespace Brinmoor {

IceCubeSprite::IceCubeSprite(int x, int y, int width, int height)
    : GameSprite(x, y, width, height, 1), refreshing(x + 30, y - 60) {
    frames.emplace_back("icesmall.png");
    restitution = 0.2;
    // Makes the factor 1 - friction in SnowflakeSprite::bounce() 0, which removes the tangential
    // part.
    friction = 1.0;
    isCheckpoint = true;
}

void IceCubeSprite::draw(int offsetX, int offsetY) {
    GameSprite::draw(offsetX, offsetY);
    touched = false;
}

void IceCubeSprite::onContact(Vector&, GameSprite* other) {
    touched = true;
    if (other == nullptr) return;
    other->tint(0, 2, 2, 0);
    other->startX = other->x;
    other->startY = other->y;
}

}  // namespace Brinmoor
