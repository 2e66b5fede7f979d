#include "sprites/TriggerZone.h"

#include <utility>

#include "sprites/MessageSprites.h"

namespace Brinmoor {

namespace {
// Where the hint pictures sit on the screen, and how large.
constexpr int hintX = 200;
constexpr int hintY = 100;
constexpr int hintWidth = 200;
constexpr int hintHeight = 163;
}  // namespace

// No frames: the zone is never seen. As a trigger it hears of the snowflake
// without a pixel test, and the snowflake does not hear of it.
TriggerZone::TriggerZone(int x, int y, int width, int height, std::string text, Kind kind,
                         LevelEvents* events)
    : GameSprite(x, y, width, height, 0), text(std::move(text)), kind(kind), events(events), armed(true) {
    isTrigger = true;
}

void TriggerZone::onContact(Vector&, GameSprite* other) {
    if (!armed) return;
    auto showOnce = [this](const GameSprite& picture) {
        if (events != nullptr) events->raise({LevelEvent::Kind::hintEntered, 0, text, picture, hint});
        armed = false;
    };
    switch (kind) {
        case Kind::hint:
            if (picture.empty())
                showOnce(GameSprite());
            else
                showOnce(MessageSprite(hintX, hintY, hintWidth, hintHeight, picture));
            break;
        case Kind::tapHint:
            showOnce(ImpulseMsgSprite(hintX, hintY, hintWidth, hintHeight));
            break;
        case Kind::hotHint:
            showOnce(SmokeMsgSprite(hintX, hintY, hintWidth, hintHeight));
            break;
        case Kind::cubeHint:
            showOnce(CubeMsgSprite(hintX, hintY, hintWidth, hintHeight));
            break;
        case Kind::push:
            // Pushes on every frame of overlap, so the zone stays armed.
            if (other == nullptr || other->body == nullptr) return;
            other->body->momentum = other->body->momentum + Vector(push, 0, 0);
            other->body->velocity = other->body->momentum / other->body->mass;
            break;
        default:
            break;
    }
}

}  // namespace Brinmoor
