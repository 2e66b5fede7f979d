/*
 * Times the physics step alone, then the snowflake's per-frame work, with the setup kept outside
 * the timed loops. The second case changes process-wide state, the data path root and the texture
 * cache, so it restores the root and resets the cache before it ends.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/TextureCache.h"
#include "physics/PhysicsWorld.h"
#include "platform/ofImage.h"
#include "platform/ofUtils.h"
#include "sprites/BorderSprite.h"
#include "sprites/SnowflakeSprite.h"

namespace {

using namespace Brinmoor;

// The level's five bodies: the snowflake and the four borders.
void BM_PhysicsStepFiveBodies(benchmark::State& state) {
    PhysicsWorld world;
    world.addBody(100, 100, 64, 64, 1.0f);
    world.addBody(0, 0, 1, 2000, 1.0f);
    world.addBody(0, 0, 4000, 1, 1.0f);
    world.addBody(3999, 0, 1, 2000, 1.0f);
    world.addBody(0, 1999, 4000, 1, 1.0f);
    // The world is not rebuilt between iterations, so each step starts from the state the last one
    // left.
    for (auto _ : state) {
        world.step();
        benchmark::DoNotOptimize(world.bodies[0].position);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStepFiveBodies);

// One play frame of the snowflake: its update, then a bounce off a border.
void BM_SnowflakeUpdateAndContact(benchmark::State& state) {
    // mkdtemp overwrites the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/brinmoor_bench_sim_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string root = pattern;
    const std::string previousRoot = ofGetDataPathRoot();
    // The shipped sounds, so building the snowflake loads them quietly.
    ofSetDataPathRoot(BRINMOOR_DATA_DIR);
    PhysicsWorld world;
    SnowflakeSprite snowflake(100, 100, 64, 64);
    ofSetDataPathRoot(root);
    TextureCache::reset();
    ofPixels pixels;
    pixels.allocate(64, 64);
    for (const char* name : {"snow4c.png", "snow3hurt2.png", "snow3veryhurt.png", "hurt_prompt2.png"}) {
        ofSavePngFile(root + "/" + name, pixels);
        TextureCache::loadTexture(name);
    }

    snowflake.body = world.addBody(100, 100, 64, 64, 1.0f);
    BorderSprite border(0, 0, 1, 2000, LevelEdge::left);
    int frame = 0;
    for (auto _ : state) {
        // Set afresh each time so that one bounce's result does not feed the next iteration.
        snowflake.body->velocity = Vector(3, 4, 0);
        snowflake.update(++frame);
        // Unit length, as 0.36 + 0.64 = 1; its dot product with (3, 4, 0) is 1.8 - 3.2 = -1.4, so
        // the velocity set above points against it.
        Vector normal(0.6, -0.8, 0);
        snowflake.onContact(normal, &border);
        benchmark::DoNotOptimize(snowflake.body->momentum);
    }
    state.SetItemsProcessed(state.iterations());

    TextureCache::reset();
    ofSetDataPathRoot(previousRoot);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SnowflakeUpdateAndContact);

}  // namespace
