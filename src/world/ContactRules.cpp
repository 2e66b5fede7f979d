#include "world/ContactRules.h"

#include "core/Vector.h"
#include "sprites/CollectSprite.h"
#include "sprites/GameSprite.h"

namespace Brinmoor {

namespace {

Vector velocityOf(const GameSprite& sprite) {
    return sprite.body ? sprite.body->velocity : Vector();
}

Vector centreOf(const GameSprite& sprite) {
    const double left = sprite.body ? sprite.body->position.x : sprite.x;
    const double top = sprite.body ? sprite.body->position.y : sprite.y;
    // Whole-pixel halves, like the contact point's: runs replay exactly only
    // if the centre is worked out the same way every time.
    const int halfWidth = sprite.width / 2;
    const int halfHeight = sprite.height / 2;
    return Vector(left + halfWidth, top + halfHeight, 0);
}

// The unit vector from the contact point towards the centre. A contact right
// at the centre has no such direction. At a wall, where the point was made
// from the velocity, the snowflake is sent back the way it came (or pushed
// up when at rest) so a slow drift cannot carry it out of the level; a pixel
// contact gets the zero normal, which the hooks answer without a bounce.
// Either way no not-a-number reaches a body.
Vector contactNormal(const Vector& contact, const Vector& centre, const Vector& velocity, bool wall) {
    Vector n = centre - contact;
    if (n.length() > 0) return n / n.length();
    if (!wall) return Vector(0, 0, 0);
    if (velocity.length() > 0) return velocity / -velocity.length();
    return Vector(0, -1, 0);
}

// Truncation toward zero, refusing values no int can hold.
bool truncateToInt(double v, int& out) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
    out = static_cast<int>(v);
    return true;
}

// No pixels at a wall: the contact point lies one step of the snowflake's
// travel from its centre, mirrored at the wall, so the normal turns its
// direction of travel as the wall would.
bool wallContact(const GameSprite& wall, const GameSprite& flake, int& x, int& y) {
    const Vector v = velocityOf(flake);
    const int mx = flake.width / 2 + flake.x;
    const int my = flake.height / 2 + flake.y;
    const bool topOrBottom = wall.edge == LevelEdge::top || wall.edge == LevelEdge::bottom;
    const double cx = topOrBottom ? mx - v.x : mx + v.x;
    const double cy = topOrBottom ? my + v.y : my - v.y;
    return truncateToInt(cx, x) && truncateToInt(cy, y);
}

}  // namespace

void ContactRules::onOverlap(Collider& first, Collider& second) {
    auto& a = static_cast<GameSprite&>(first);
    auto& b = static_cast<GameSprite&>(second);
    if (a.isCollectable && static_cast<const CollectSprite&>(a).collected) return;
    if (a.isTrigger) {
        Vector none(0, 0, 0);
        a.onContact(none, &b);
        return;
    }
    // Borders come right after the snowflake, so a border is always `a` of
    // its pair with the snowflake.
    const bool wall = a.edge != LevelEdge::none;
    int x = 0, y = 0;
    if (wall ? !wallContact(a, b, x, y) : !CollisionSystem::pixelContact(a, b, x, y)) return;
    Vector n = contactNormal(Vector(x, y, 0), centreOf(b), velocityOf(b), wall);
    a.onContact(n, &b);
    b.onContact(n, &a);
}

void ContactRules::resolve(CollisionSystem& collisions) {
    ContactRules rules;
    collisions.process(rules);
}

}  // namespace Brinmoor
