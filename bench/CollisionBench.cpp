#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/TextureCache.h"
#include "physics/CollisionSystem.h"
#include "physics/PixelMask.h"
#include "physics/PixelScan.h"
#include "physics/RigidBody.h"
#include "platform/ofTexture.h"
#include "sprites/GameSprite.h"
#include "world/ContactRules.h"

namespace {

using Brinmoor::PlacedPicture;

// A 48 by 48 snowflake: a solid disc with a few transparent holes.
ofTexture snowflakePicture() {
    ofPixels px;
    px.allocate(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const double r = std::hypot(x - 23.5, y - 23.5);
            const bool hole = std::fmod(std::atan2(y - 23.5, x - 23.5) + 4.0, 1.05) < 0.2 && r > 8;
            px.setColor(x, y, ofColor(255, 255, 255, r < 22 && !hole ? 255 : 0));
        }
    ofTexture t;
    t.loadData(px, "snowflake");
    return t;
}

// A 500 by 500 foreground tile: open sky over rolling ground.
ofTexture tilePicture() {
    ofPixels px;
    px.allocate(500, 500);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            px.setColor(x, y, ofColor(90, 90, 90, y > 280 + 30 * std::sin(x / 30.0) ? 255 : 0));
    ofTexture t;
    t.loadData(px, "tile");
    return t;
}

struct Placement {
    const char* label;
    int x;
    int y;
};

// Where the snowflake is against the tile at (0, 0). "sky" and "corner" find
// nothing and so test every overlapping pixel.
const Placement placements[] = {
    {"full overlap, sky", 200, 100},
    {"full overlap, touching ground", 200, 265},
    {"full overlap, buried", 200, 420},
    {"corner overlap, sky", -24, -24},
};

// The three ways to find the first common solid pixel, each timed on its own:
// the cached masks the game uses; a plain scan of the pixels the textures
// already keep (they are drawn at their own size here, so no resize), which
// is the fair thing to hold the masks against; and the reference scan as the
// tests call it, which copies both whole pictures first (a 500 by 500 tile is
// 1 MB), so most of its time is the copy.
enum class Search { masks, cachedScan, copyingScan };

// The plain scan over the pixels a texture keeps, without copying them.
bool scanCachedPixels(const PlacedPicture& a, const PlacedPicture& b, int& x, int& y) {
    const ofPixels& pa = *a.texture.getPixelsPtr();
    const ofPixels& pb = *b.texture.getPixelsPtr();
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int aCol = left - a.x, bCol = left - b.x, aRow = top - a.y, bRow = top - b.y;
    const int w = std::min(a.width - aCol, b.width - bCol), h = std::min(a.height - aRow, b.height - bRow);
    const std::uint8_t* da = pa.getData();
    const std::uint8_t* db = pb.getData();
    const std::size_t wa = pa.getWidth(), wb = pb.getWidth();
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            if (da[((aRow + j) * wa + aCol + i) * 4 + 3] >= Brinmoor::alphaThreshold &&
                db[((bRow + j) * wb + bCol + i) * 4 + 3] >= Brinmoor::alphaThreshold) {
                x = left + i;
                y = top + j;
                return true;
            }
    return false;
}

template <Search search>
void BM_NarrowPhaseSnowflakeOnTile(benchmark::State& state) {
    const ofTexture snowflake = snowflakePicture();
    const ofTexture tile = tilePicture();
    const Placement& p = placements[state.range(0)];
    const PlacedPicture a{tile, 0, 0, 500, 500};
    const PlacedPicture b{snowflake, p.x, p.y, 48, 48};
    int x = 0, y = 0;
    // The masks are built on first use and kept; building them is timed apart.
    if (search == Search::masks) Brinmoor::maskPixelContact(a, b, x, y);
    for (auto _ : state) {
        bool touch = false;
        switch (search) {
            case Search::masks:
                touch = Brinmoor::maskPixelContact(a, b, x, y);
                break;
            case Search::cachedScan:
                touch = scanCachedPixels(a, b, x, y);
                break;
            case Search::copyingScan:
                touch = Brinmoor::scanPixelContact(a, b, x, y);
                break;
        }
        benchmark::DoNotOptimize(touch);
        benchmark::DoNotOptimize(x);
    }
    state.SetLabel(p.label);
}
BENCHMARK_TEMPLATE(BM_NarrowPhaseSnowflakeOnTile, Search::masks)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_TEMPLATE(BM_NarrowPhaseSnowflakeOnTile, Search::cachedScan)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_TEMPLATE(BM_NarrowPhaseSnowflakeOnTile, Search::copyingScan)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

// What the masks cost once per picture and drawn size, when a picture first
// meets another: 0 is the 500 by 500 tile, 1 the 48 by 48 snowflake.
void BM_BuildPixelMask(benchmark::State& state) {
    const ofTexture picture = state.range(0) == 0 ? tilePicture() : snowflakePicture();
    const int side = state.range(0) == 0 ? 500 : 48;
    for (auto _ : state) {
        Brinmoor::PixelMask mask(*picture.getPixelsPtr(), side, side);
        benchmark::DoNotOptimize(mask);
    }
    state.SetLabel(state.range(0) == 0 ? "tile 500x500" : "snowflake 48x48");
}
BENCHMARK(BM_BuildPixelMask)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// A level's worth of registered sprites: the snowflake first, four borders,
// four tutorial zones, 52 obstacles and a grid of 8 by 4 foreground tiles of
// 500 by 500. The snowflake drifts a few pixels per pass over a tile's ground
// and past an obstacle, so the lists are re-sorted and the narrow phase runs
// as in play.
void BM_CollisionPass(benchmark::State& state) {
    using namespace Brinmoor;
    TextureCache::reset();
    TextureCache::getTexture("snowflake").loadData(*snowflakePicture().getPixelsPtr(), "snowflake");
    TextureCache::getTexture("tile").loadData(*tilePicture().getPixelsPtr(), "tile");
    TextureCache::getTexture("tree").loadData(*snowflakePicture().getPixelsPtr(), "tree");

    std::vector<std::unique_ptr<GameSprite>> sprites;
    auto add = [&](int x, int y, int w, int h, const char* frame) {
        sprites.push_back(std::make_unique<GameSprite>(x, y, w, h, 1));
        sprites.back()->id = static_cast<int>(sprites.size()) - 1;  // numbered as a level numbers them
        if (frame != nullptr) sprites.back()->frames = {frame};
        return sprites.back().get();
    };
    GameSprite* snowflake = add(1210, 1240, 48, 48, "snowflake");
    snowflake->isPassive = false;
    RigidBody body;
    body.position = Vector(snowflake->x, snowflake->y, 1);
    snowflake->body = &body;
    add(0, 0, 1, 2000, nullptr);
    add(0, 0, 4000, 1, nullptr);
    add(3999, 0, 1, 2000, nullptr);
    add(0, 1999, 4000, 1, nullptr);
    for (int i = 0; i < 4; ++i) add(300 + 900 * i, 1500, 200, 400, nullptr)->isTrigger = true;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> px(0, 3900), py(0, 1900), size(32, 128);
    add(1230, 1250, 64, 64, "tree");
    for (int i = 0; i < 51; ++i) add(px(rng), py(rng), size(rng), size(rng), "tree");
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 8; ++column) add(500 * column, 500 * row, 500, 500, "tile");

    CollisionSystem system;
    for (auto& s : sprites) system.addCollider(s.get());
    ContactRules::resolve(system);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        body.position.x = 1210 + 6 * std::sin(frame * 0.1);
        body.position.y = 1240 + 6 * std::cos(frame * 0.13);
        snowflake->update(frame);
        ContactRules::resolve(system);
    }
    state.counters["sprites"] = static_cast<double>(system.proxyCount);
    TextureCache::reset();
}
BENCHMARK(BM_CollisionPass)->Unit(benchmark::kMicrosecond);

}  // namespace
