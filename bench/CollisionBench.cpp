#include <benchmark/benchmark.h>

#include <cmath>

#include "physics/PixelMask.h"
#include "physics/PixelScan.h"
#include "platform/ofTexture.h"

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

template <bool fast>
void BM_NarrowPhaseSnowflakeOnTile(benchmark::State& state) {
    const ofTexture snowflake = snowflakePicture();
    const ofTexture tile = tilePicture();
    const Placement& p = placements[state.range(0)];
    const PlacedPicture a{tile, 0, 0, 500, 500};
    const PlacedPicture b{snowflake, p.x, p.y, 48, 48};
    int x = 0, y = 0;
    for (auto _ : state) {
        const bool touch =
            fast ? Brinmoor::maskPixelContact(a, b, x, y) : Brinmoor::scanPixelContact(a, b, x, y);
        benchmark::DoNotOptimize(touch);
        benchmark::DoNotOptimize(x);
    }
    state.SetLabel(p.label);
}
BENCHMARK_TEMPLATE(BM_NarrowPhaseSnowflakeOnTile, true)->DenseRange(0, 3)->Unit(benchmark::kNanosecond);
BENCHMARK_TEMPLATE(BM_NarrowPhaseSnowflakeOnTile, false)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
