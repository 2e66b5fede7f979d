#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "physics/Endpoint.h"
#include "physics/PairCounts.h"

namespace Brinmoor {

class Collider;

// Sorts an axis list by value, moving each endpoint down past every one whose
// value is greater or equal, so that equal values change places on every
// pass; the order persists from one pass to the next.
void sortEndpoints(std::vector<Endpoint*>& list);

// Hears of each pair of colliders whose boxes overlap in a collision pass.
class ContactListener {
public:
    // `a` holds the collider with the larger identifier, `b` the smaller.
    virtual void onOverlap(Collider& a, Collider& b) = 0;

protected:
    ~ContactListener() = default;
};

// Finds which registered colliders overlap, once per play frame: a sweep and
// prune over their boxes, kept sorted from frame to frame, gives the pairs in
// the order of their identifiers (the larger first, then the smaller), and a
// pixel test over their shapes tells where two of them touch. It knows
// nothing of what a touch means: the listener of a pass decides that.
//
// Registered colliders must stay alive while the system is used.
class CollisionSystem {
public:
    static constexpr int maxProxies = 1000;

    CollisionSystem() = default;
    // Copies are deep: the copy owns endpoints of its own with the same
    // values. The registered colliders keep their links into the original.
    CollisionSystem(const CollisionSystem& other);
    CollisionSystem& operator=(const CollisionSystem& other);
    ~CollisionSystem() = default;

    // Registers the collider with its current box and points its boxMin and
    // boxMax at that box. A full table refuses it with a message.
    void addCollider(Collider* collider);
    // After a copy: each registered collider is replaced by its counterpart,
    // whose boxMin and boxMax are pointed at this system's box for it. A copy
    // of a level uses this to register its own copies of the sprites.
    void relink(const std::function<Collider*(const Collider*)>& counterpart);
    // The collision pass: tells the listener of every pair whose boxes
    // overlap, but for pairs of passive colliders. Every pair is found before
    // the first is told, so what the listener changes cannot change which
    // pairs this pass reports.
    void process(ContactListener& listener);
    // Whether the shapes of a and b touch, and where: the first solid pixel
    // they share, in level pixels.
    static bool pixelContact(const Collider& a, const Collider& b, int& x, int& y);

    // Counts every pair of the level on every pass, as the sweep alone
    // would, instead of testing only the pairs that can be told. Both tell
    // the same pairs in the same order; the tests hold the quick way to it.
    bool countEveryPair = false;
    int proxyCount = 0;
    std::array<BoxProxy, maxProxies> proxies{};
    std::array<std::vector<Endpoint*>, 3> axisLists;
    std::array<std::vector<BoxProxy*>, 3> activeLists;
    PairCounts pairCounts;

private:
    void sweep(const std::vector<Endpoint*>& list, std::vector<BoxProxy*>& active);
    // Where each proxy's ends stand on the x and y lists; false when some
    // proxy's upper end sorts before its lower one, which only counting
    // every pair handles as the sweep does.
    bool placeEnds();
    // The pass when the ids are distinct, every box spans z, and every
    // interval is in order: only pairs with a collider that is not passive
    // can be told, so only those are tested, against the ends' places.
    void tellPairsOfActiveColliders(ContactListener& listener);

    // Per proxy index: the places of its ends on the x and y lists,
    // at[axis][0] the lower end's and at[axis][1] the upper end's.
    struct Place {
        int at[2][2];
    };
    std::vector<Place> places;
    // The pairs found by the pass, keyed by the ranks of their ids.
    struct Found {
        long long key;
        int a;
        int b;
    };
    std::vector<Found> found;
    int indexOf(const BoxProxy* proxy) const { return static_cast<int>(proxy - proxies.data()); }

    // The pair-count ranks of activeLists' proxies during a sweep, in step.
    std::vector<int> activeRanks;
    // Six endpoints per registered collider: its lower x, y, z, then upper x, y, z.
    std::vector<std::unique_ptr<Endpoint[]>> endpointStore;
};

}  // namespace Brinmoor
