#include "physics/CollisionSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>

#include "core/TextureCache.h"
#include "physics/PixelMask.h"
#include "sprites/BorderSprite.h"
#include "sprites/CollectSprite.h"
#include "sprites/GameSprite.h"
#include "sprites/SnowflakeSprite.h"

namespace Brinmoor {

namespace {

constexpr int axes = 3;
// Lower x, y, z then upper x, y, z: one allocation per proxy.
constexpr std::size_t endpointsPerProxy = std::size_t{2} * axes;

// The picture a sprite shows now; a sprite without one is transparent.
const ofTexture& currentPicture(const GameSprite& sprite) {
    static const ofTexture none;
    const std::string* name = sprite.currentFrameName();
    return name != nullptr ? TextureCache::getTexture(*name) : none;
}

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

bool isWallContact(const GameSprite* a, const GameSprite* b) {
    return dynamic_cast<const SnowflakeSprite*>(b) != nullptr &&
           dynamic_cast<const BorderSprite*>(a) != nullptr;
}

// Truncation toward zero, refusing values no int can hold.
bool truncateToInt(double v, int& out) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

CollisionSystem::CollisionSystem(const CollisionSystem& other) {
    *this = other;
}

CollisionSystem& CollisionSystem::operator=(const CollisionSystem& other) {
    if (this == &other) return *this;
    proxyCount = other.proxyCount;
    endpointStore.clear();
    for (int n = 0; n < proxyCount; ++n) {
        endpointStore.emplace_back(new Endpoint[endpointsPerProxy]);
        Endpoint* ends = endpointStore.back().get();
        std::copy(other.proxies[n].lower, other.proxies[n].lower + axes, ends);
        std::copy(other.proxies[n].upper, other.proxies[n].upper + axes, ends + axes);
        for (int k = 0; k < 2 * axes; ++k) ends[k].owner = &proxies[n];
        proxies[n] = {ends, ends + axes, other.proxies[n].sprite};
    }
    std::fill(proxies.begin() + proxyCount, proxies.end(), BoxProxy{});
    // The same endpoints, in the same order, in this system's own storage.
    for (int axis = 0; axis < axes; ++axis) {
        axisLists[axis].clear();
        for (const Endpoint* e : other.axisLists[axis]) {
            BoxProxy& mine = proxies[other.indexOf(e->owner)];
            axisLists[axis].push_back((e->isUpper ? mine.upper : mine.lower) + axis);
        }
        activeLists[axis].clear();
    }
    pairCounts = other.pairCounts;
    return *this;
}

void CollisionSystem::addSprite(GameSprite* s) {
    if (proxyCount >= maxProxies) {
        std::cout << "CollisionSystem: no room for sprite " << s->id << ", the table holds " << maxProxies
                  << std::endl;
        return;
    }
    const int n = proxyCount;
    endpointStore.emplace_back(new Endpoint[endpointsPerProxy]);
    Endpoint* lower = endpointStore.back().get();
    Endpoint* upper = lower + axes;
    BoxProxy& proxy = proxies[n];
    proxy = {lower, upper, s};
    lower[0] = {&proxy, 0, static_cast<float>(s->x)};
    lower[1] = {&proxy, 0, static_cast<float>(s->y)};
    lower[2] = {&proxy, 0, 0.0f};
    upper[0] = {&proxy, 1, static_cast<float>(static_cast<double>(s->x) + s->width)};
    upper[1] = {&proxy, 1, static_cast<float>(static_cast<double>(s->y) + s->height)};
    upper[2] = {&proxy, 1, 1.0f};
    s->boxMin = lower;
    s->boxMax = upper;
    for (int axis = 0; axis < axes; ++axis) axisLists[axis].push_back(&lower[axis]);
    for (int axis = 0; axis < axes; ++axis) axisLists[axis].push_back(&upper[axis]);
    ++proxyCount;
}

// On a list that is already in order the insertion sort only reverses each
// run of equal values, which is done directly here: the z list never changes, and the x and y lists are in
// order whenever nothing crossed since the last pass.
void sortEndpoints(std::vector<Endpoint*>& list) {
    const std::size_t size = list.size();
    bool inOrder = true;
    for (std::size_t i = 1; i < size && inOrder; ++i) inOrder = list[i - 1]->value <= list[i]->value;
    if (inOrder) {
        for (std::size_t run = 0; run < size;) {
            std::size_t end = run + 1;
            while (end < size && list[end]->value == list[run]->value) ++end;
            std::reverse(list.data() + run, list.data() + end);
            run = end;
        }
        return;
    }
    for (std::size_t i = 1; i < size; ++i) {
        Endpoint* e = list[i];
        std::size_t j = i;
        while (j > 0 && list[j - 1]->value >= e->value) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = e;
    }
}

// A lower end opens its proxy's interval; an upper end closes it and counts
// one axis of overlap with every interval still open.
void CollisionSystem::sweep(const std::vector<Endpoint*>& list, std::vector<BoxProxy*>& active) {
    active.clear();
    activeRanks.clear();
    for (const Endpoint* e : list) {
        const int rank = pairCounts.rankOf(indexOf(e->owner));
        if (e->isUpper == 0) {
            active.push_back(e->owner);
            activeRanks.push_back(rank);
            continue;
        }
        const auto open = std::find(active.begin(), active.end(), e->owner);
        if (open != active.end()) {
            activeRanks.erase(activeRanks.begin() + (open - active.begin()));
            active.erase(open);
        }
        for (const int other : activeRanks) pairCounts.add(other, rank);
    }
}

// Whether every interval on the list opens before the first one closes: then
// every pair overlaps on that axis. Sprites never move their z ends, which
// all span 0 to 1, so this holds for z on every pass.
static bool allOverlap(const std::vector<Endpoint*>& list) {
    std::size_t lowers = 0;
    while (lowers < list.size() && list[lowers]->isUpper == 0) ++lowers;
    return lowers * 2 == list.size();
}

void CollisionSystem::process() {
    for (auto& list : axisLists) sortEndpoints(list);
    pairCounts.clear(proxies.data(), proxyCount);
    for (int axis = 0; axis < axes; ++axis) {
        // Counting every pair directly gives what the sweep would, without
        // its search through a list of every open interval at each end.
        if (allOverlap(axisLists[axis])) {
            pairCounts.addEveryPair();
            activeLists[axis].clear();
        } else {
            sweep(axisLists[axis], activeLists[axis]);
        }
    }
    // A holds the sprite with the larger identifier, B the smaller.
    pairCounts.forEachCounted([this](int a, int b, int count) {
        if (count >= axes) report(proxies[a], proxies[b]);
    });
}

void CollisionSystem::report(BoxProxy& a, BoxProxy& b) {
    GameSprite* spriteA = a.sprite;
    GameSprite* spriteB = b.sprite;
    if (spriteA->isPassive && spriteB->isPassive) return;
    const auto* star = dynamic_cast<const CollectSprite*>(spriteA);
    if (star != nullptr && star->collected) return;
    if (spriteA->isTrigger) {
        Vector none(0, 0, 0);
        spriteA->onContact(none, spriteB);
        return;
    }
    int x = 0, y = 0;
    if (!pixelContact(spriteA, spriteB, x, y)) return;
    Vector n = contactNormal(Vector(x, y, 0), centreOf(*spriteB), velocityOf(*spriteB),
                             isWallContact(spriteA, spriteB));
    spriteA->onContact(n, spriteB);
    spriteB->onContact(n, spriteA);
}

bool CollisionSystem::pixelContact(GameSprite* a, GameSprite* b, int& x, int& y) {
    if (isWallContact(a, b)) {
        // No pixels at a wall: the contact point lies one step of the
        // snowflake's travel from its centre, mirrored at the wall, so the
        // normal turns its direction of travel as the wall would.
        const Vector v = velocityOf(*b);
        const int mx = b->width / 2 + b->x;
        const int my = b->height / 2 + b->y;
        const bool topOrBottom = a->id == 2 || a->id == 4;
        const double cx = topOrBottom ? mx - v.x : mx + v.x;
        const double cy = topOrBottom ? my + v.y : my - v.y;
        return truncateToInt(cx, x) && truncateToInt(cy, y);
    }
    return maskPixelContact({currentPicture(*a), a->x, a->y, a->width, a->height},
                            {currentPicture(*b), b->x, b->y, b->width, b->height}, x, y);
}

}  // namespace Brinmoor
