/*
 * Turns an object read from a level into a newly made sprite, picked by the object's kind. Three
 * functions serve the three object types, and all work alike: the position and size are unpacked
 * through a shared helper, then a switch on the kind builds the matching sprite. The caller owns
 * the result. No state is kept between calls, so they may come in any order, and two calls with
 * the same object give two separate sprites.
 */
#include "world/SpriteFactory.h"

#include "sprites/CabinSprite.h"
#include "sprites/CollectSprite.h"
#include "sprites/FireSprite.h"
#include "sprites/IceCubeSprite.h"
#include "sprites/Kid1cSprite.h"
#include "sprites/Kid2Sprite.h"
#include "sprites/Kid3Sprite.h"
#include "sprites/Kid4Sprite.h"
#include "sprites/NorthPoleSprite.h"
#include "sprites/ShovelSprite.h"
#include "sprites/SmokeSprite.h"
#include "sprites/SnowTreeSprite.h"
#include "sprites/TreeSprite.h"
#include "sprites/VentSprite.h"

namespace Brinmoor {

namespace {

// Where a placed object stands, as the sprite constructors take it.
struct Placement {
    explicit Placement(const GameObject& o)
        : x(o.getPosition().first), y(o.getPosition().second), w(o.getWidth()), h(o.getHeight()) {}
    // Callers unpack these by position, not by name: the order must stay x, y, w, h. As all four
    // are ints, a swap here would still compile and misplace or misshape sprites.
    int x, y, w, h;
};

}  // namespace

// The heater has no sprite.
std::unique_ptr<GameSprite> obstacleSprite(const Obstacle& o) {
    const auto [x, y, w, h] = Placement(o);
    switch (o.kind) {
        case ObjectKind::smoke:
            return std::make_unique<SmokeSprite>(x, y, w, h);
        case ObjectKind::fire:
            return std::make_unique<FireSprite>(x, y, w, h);
        case ObjectKind::shovel:
            return std::make_unique<ShovelSprite>(x, y, w, h);
        case ObjectKind::snowtree:
            return std::make_unique<SnowTreeSprite>(x, y, w, h);
        case ObjectKind::tree:
            return std::make_unique<TreeSprite>(x, y, w, h);
        case ObjectKind::star:
            return std::make_unique<CollectSprite>(x, y, w, h);
        // Because of this default, a kind added to ObjectKind but not to the switch gives null
        // rather than a compiler warning.
        default:
            return nullptr;
    }
}

std::unique_ptr<GameSprite> checkpointSprite(const Checkpoint& o, LevelEvents* events) {
    const auto [x, y, w, h] = Placement(o);
    switch (o.kind) {
        case ObjectKind::icecube:
            return std::make_unique<IceCubeSprite>(x, y, w, h);
        case ObjectKind::northpole:
            // Both north pole kinds build the same class and differ only in this flag: false for
            // northpole, true for northpole2.
            return std::make_unique<NorthPoleSprite>(x, y, w, h, false, events);
        case ObjectKind::northpole2:
            return std::make_unique<NorthPoleSprite>(x, y, w, h, true, events);
        default:
            return nullptr;
    }
}

// Some kinds are also handled above, trees as obstacles and north poles as checkpoints, so a
// change to how they are built belongs in both places. The sets still differ: an icecube gives
// null here but a sprite from checkpointSprite.
std::unique_ptr<GameSprite> scenerySprite(const BackgroundObject& o, LevelEvents* events) {
    const auto [x, y, w, h] = Placement(o);
    switch (o.kind) {
        case ObjectKind::kid1c:
            return std::make_unique<Kid1cSprite>(x, y, w, h);
        case ObjectKind::kid2:
            return std::make_unique<Kid2Sprite>(x, y, w, h);
        case ObjectKind::kid3:
            return std::make_unique<Kid3Sprite>(x, y, w, h);
        case ObjectKind::kid4:
            return std::make_unique<Kid4Sprite>(x, y, w, h);
        case ObjectKind::cabin:
            return std::make_unique<CabinSprite>(x, y, w, h);
        case ObjectKind::tree:
            return std::make_unique<TreeSprite>(x, y, w, h);
        case ObjectKind::snowtree:
            return std::make_unique<SnowTreeSprite>(x, y, w, h);
        case ObjectKind::northpole:
            return std::make_unique<NorthPoleSprite>(x, y, w, h, false, events);
        case ObjectKind::northpole2:
            return std::make_unique<NorthPoleSprite>(x, y, w, h, true, events);
        case ObjectKind::fan:
            return std::make_unique<VentSprite>(x, y, w, h);
        default:
            return nullptr;
    }
}

}  // namespace Brinmoor
