#pragma once

#include <array>
#include <memory>
#include <vector>

#include "physics/Endpoint.h"
#include "physics/PairCounts.h"

namespace Brinmoor {

class GameSprite;

// Sorts an axis list by value, moving each endpoint down past every one whose
// value is greater or equal, so that equal values change places on every
// pass; the order persists from one pass to the next.
void sortEndpoints(std::vector<Endpoint*>& list);

// Finds which registered sprites touch and tells them, once per play frame.
// A sweep and prune over the sprites' boxes, kept sorted from frame to frame,
// finds the pairs whose boxes overlap; a pixel test (or, for the snowflake at
// a level border, its velocity) gives the contact point; and both sprites'
// onContact hooks receive a normal from that point towards the snowflake.
//
// Registered sprites must stay alive while the system is used, and a sprite
// in a pair that is not a trigger's should have a body; without one its own
// position stands in and it counts as at rest.
class CollisionSystem {
public:
    static constexpr int maxProxies = 1000;

    CollisionSystem() = default;
    // Copies are deep: the copy owns endpoints of its own with the same
    // values. The registered sprites keep their links into the original.
    CollisionSystem(const CollisionSystem& other);
    CollisionSystem& operator=(const CollisionSystem& other);
    ~CollisionSystem() = default;

    // Registers the sprite with its current box and points its boxMin and
    // boxMax at that box. A full table refuses the sprite with a message.
    void addSprite(GameSprite* sprite);
    // The collision pass: reports every touching pair to its sprites' hooks.
    void process();
    // Whether a and b touch, and where, in level pixels.
    bool pixelContact(GameSprite* a, GameSprite* b, int& x, int& y);

    int proxyCount = 0;
    std::array<BoxProxy, maxProxies> proxies{};
    std::array<std::vector<Endpoint*>, 3> axisLists;
    std::array<std::vector<BoxProxy*>, 3> activeLists;
    PairCounts pairCounts;

private:
    void sweep(const std::vector<Endpoint*>& list, std::vector<BoxProxy*>& active);
    void report(BoxProxy& a, BoxProxy& b);
    int indexOf(const BoxProxy* proxy) const { return static_cast<int>(proxy - proxies.data()); }

    // The pair-count ranks of activeLists' proxies during a sweep, in step.
    std::vector<int> activeRanks;
    // Six endpoints per registered sprite: its lower x, y, z, then upper x, y, z.
    std::vector<std::unique_ptr<Endpoint[]>> endpointStore;
};

}  // namespace Brinmoor
