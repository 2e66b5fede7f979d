#pragma once

#include "physics/Endpoint.h"
#include "physics/RigidBody.h"
#include "platform/ofTexture.h"

namespace Brinmoor {

// The edge of the level a border runs along, given when the level is set up.
enum class LevelEdge { none, left, top, right, bottom };

// What the collision pass knows of a thing in the level: a box in level
// pixels, the picture whose solid pixels are its shape, the body it moves
// with, and flags fixed when the level is set up. The pass finds which pairs
// overlap and can tell where two shapes touch; what a touch means is decided
// above physics.
class Collider {
public:
    virtual ~Collider() = default;

    // The picture shown now, whose solid pixels touch others; null for a
    // collider without pixels, which never touches by shape.
    virtual const ofTexture* shape() const { return nullptr; }

    RigidBody* body = nullptr;  // not owned
    // Pairs come out of a pass ordered by their identifiers.
    int id = -1;
    // Two passive colliders never touch each other: the pass skips the pair.
    bool isPassive = true;
    // Hears of whatever enters its box, without a pixel test.
    bool isTrigger = false;
    // Leaves play once collected.
    bool isCollectable = false;
    LevelEdge edge = LevelEdge::none;
    // Three endpoints each (x, y, z) in the collision system's axis lists.
    Endpoint* boxMin = nullptr;
    Endpoint* boxMax = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

protected:
    Collider() = default;
    Collider(int id, int x, int y, int width, int height) : id(id), x(x), y(y), width(width), height(height) {}
    Collider(const Collider&) = default;
    Collider& operator=(const Collider&) = default;
};

}  // namespace Brinmoor
