#pragma once

#include "physics/CollisionSystem.h"

namespace Brinmoor {

// The game's rules for what a touch means, applied to each pair a collision
// pass reports, in its order:
// - two passive sprites never touch, as the pass already sees to (in a level
//   only the snowflake is not passive, so every contact is the snowflake's);
// - a star taken out of play touches nothing;
// - a trigger hears of what entered it, with no normal, and is not heard of;
// - otherwise the shapes must touch: the pixel test gives the point, or at a
//   border of the level the snowflake's own travel does (the wall bounce),
//   and both sprites hear of the other with a normal from that point
//   towards the second one's centre.
// Every collider registered in a level is a sprite.
class ContactRules : public ContactListener {
public:
    void onOverlap(Collider& a, Collider& b) override;

    // One collision pass under these rules.
    static void resolve(CollisionSystem& collisions);
};

}  // namespace Brinmoor
