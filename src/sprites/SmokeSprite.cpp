#include "sprites/SmokeSprite.h"

#include "sprites/FireSprite.h"

namespace Brinmoor {

SmokeSprite::SmokeSprite(int x, int y, int width, int height)
    : GameSprite(x, y, width, height, 3), topY(y - riseHeight) {
    frames = {"smoke1.png", "smoke2.png", "smoke3.png"};
    frameDuration = 40;
    restitution = 1.0;
}

void SmokeSprite::update(int now) {
    y -= 1;
    if (y <= topY) y += riseHeight;
    GameSprite::update(now);
    writeBox();
}

void SmokeSprite::onContact(Vector&, GameSprite* other) {
    if (other == nullptr) return;
    heatUp(*other, 5.5);
    // The velocity follows the momentum at once rather than at the next step.
    RigidBody* body = other->body;
    if (body != nullptr) body->velocity = body->momentum / body->mass;
}

}  // namespace Brinmoor
