#include "physics/CollisionSystem.h"

#include <algorithm>
#include <cstddef>
#include <iostream>

#include "physics/Collider.h"
#include "physics/PixelMask.h"

namespace Brinmoor {

namespace {

constexpr int axes = 3;
// Lower x, y, z then upper x, y, z: one allocation per proxy.
constexpr std::size_t endpointsPerProxy = std::size_t{2} * axes;

// A collider without a shape shows no solid pixel.
const ofTexture& shapeOf(const Collider& collider) {
    static const ofTexture none;
    const ofTexture* shape = collider.shape();
    return shape != nullptr ? *shape : none;
}

}  // namespace

CollisionSystem::CollisionSystem(const CollisionSystem& other) {
    *this = other;
}

CollisionSystem& CollisionSystem::operator=(const CollisionSystem& other) {
    if (this == &other) return *this;
    countEveryPair = other.countEveryPair;
    proxyCount = other.proxyCount;
    endpointStore.clear();
    for (int n = 0; n < proxyCount; ++n) {
        endpointStore.emplace_back(new Endpoint[endpointsPerProxy]);
        Endpoint* ends = endpointStore.back().get();
        std::copy(other.proxies[n].lower, other.proxies[n].lower + axes, ends);
        std::copy(other.proxies[n].upper, other.proxies[n].upper + axes, ends + axes);
        for (int k = 0; k < 2 * axes; ++k) ends[k].owner = &proxies[n];
        proxies[n] = {ends, ends + axes, other.proxies[n].collider};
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

void CollisionSystem::relink(const std::function<Collider*(const Collider*)>& counterpart) {
    for (int n = 0; n < proxyCount; ++n) {
        Collider* mine = counterpart(proxies[n].collider);
        proxies[n].collider = mine;
        mine->boxMin = proxies[n].lower;
        mine->boxMax = proxies[n].upper;
    }
}

void CollisionSystem::addCollider(Collider* s) {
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
// order whenever nothing crossed since the last pass. One walk finds the runs
// and reverses each as it closes; a value out of order (or not a number)
// undoes the runs reversed so far, which are the same runs read again, and
// the insertion sort takes the list as it came.
void sortEndpoints(std::vector<Endpoint*>& list) {
    const std::size_t size = list.size();
    if (size < 2) return;
    Endpoint** ends = list.data();
    std::size_t run = 0;
    float runValue = ends[0]->value;
    for (std::size_t i = 1; i < size; ++i) {
        const float value = ends[i]->value;
        if (value == runValue) continue;
        if (!(value > runValue)) {
            for (std::size_t undo = 0; undo < run;) {
                std::size_t end = undo + 1;
                while (end < run && ends[end]->value == ends[undo]->value) ++end;
                std::reverse(ends + undo, ends + end);
                undo = end;
            }
            for (std::size_t k = 1; k < size; ++k) {
                Endpoint* e = ends[k];
                std::size_t j = k;
                while (j > 0 && ends[j - 1]->value >= e->value) {
                    ends[j] = ends[j - 1];
                    --j;
                }
                ends[j] = e;
            }
            return;
        }
        std::reverse(ends + run, ends + i);
        run = i;
        runValue = value;
    }
    std::reverse(ends + run, ends + size);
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

bool CollisionSystem::placeEnds() {
    places.resize(static_cast<std::size_t>(proxyCount));
    for (int axis = 0; axis < 2; ++axis) {
        const std::vector<Endpoint*>& list = axisLists[axis];
        // Indexed by the end's kind rather than branched on: lower and upper
        // ends alternate unpredictably along a list.
        for (int at = 0; at < static_cast<int>(list.size()); ++at) {
            const Endpoint* e = list[at];
            places[static_cast<std::size_t>(indexOf(e->owner))].at[axis][e->isUpper] = at;
        }
    }
    for (const Place& p : places)
        if (p.at[0][1] < p.at[0][0] || p.at[1][1] < p.at[1][0]) return false;
    return true;
}

// The sweep counts a pair on an axis exactly when each interval opens before
// the other closes in the list's order, so with z shared by all, a pair is
// told when that holds on x and on y. Most of a level is passive scenery,
// whose pairs among themselves are never told: the pairs worth testing are
// the few of each collider that is not.
void CollisionSystem::tellPairsOfActiveColliders(ContactListener& listener) {
    found.clear();
    const long long ranks = proxyCount;
    for (int a = 0; a < proxyCount; ++a) {
        if (proxies[a].collider->isPassive) continue;
        for (int b = 0; b < proxyCount; ++b) {
            // A pair of two active colliders is found once, from the first.
            if (b == a || (b < a && !proxies[b].collider->isPassive)) continue;
            const Place& pa = places[static_cast<std::size_t>(a)];
            const Place& pb = places[static_cast<std::size_t>(b)];
            if (pa.at[0][0] > pb.at[0][1] || pb.at[0][0] > pa.at[0][1] || pa.at[1][0] > pb.at[1][1] ||
                pb.at[1][0] > pa.at[1][1])
                continue;
            const int rankA = pairCounts.rankOf(a), rankB = pairCounts.rankOf(b);
            if (rankA > rankB)
                found.push_back({rankA * ranks + rankB, a, b});
            else
                found.push_back({rankB * ranks + rankA, b, a});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    // The pairs are complete before the first is told; passivity is read as
    // each is told, as when every pair is counted.
    for (const Found& pair : found) {
        Collider& first = *proxies[pair.a].collider;
        Collider& second = *proxies[pair.b].collider;
        if (first.isPassive && second.isPassive) continue;
        listener.onOverlap(first, second);
    }
}

void CollisionSystem::process(ContactListener& listener) {
    for (auto& list : axisLists) sortEndpoints(list);
    pairCounts.rank(proxies.data(), proxyCount);
    if (!countEveryPair && pairCounts.identifiersDistinct() && allOverlap(axisLists[2]) && placeEnds()) {
        tellPairsOfActiveColliders(listener);
        return;
    }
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
    // The counts are complete before the first pair is told, and nothing the
    // listener does can change them.
    pairCounts.forEachCounted([this, &listener](int a, int b, int count) {
        if (count < axes) return;
        Collider& first = *proxies[a].collider;
        Collider& second = *proxies[b].collider;
        if (first.isPassive && second.isPassive) return;
        listener.onOverlap(first, second);
    });
}

bool CollisionSystem::pixelContact(const Collider& a, const Collider& b, int& x, int& y) {
    return maskPixelContact({shapeOf(a), a.x, a.y, a.width, a.height},
                            {shapeOf(b), b.x, b.y, b.width, b.height}, x, y);
}

}  // namespace Brinmoor
