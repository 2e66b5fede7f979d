#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BrinmoorApp.h"
#include "core/Vector.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofImage.h"

namespace {

// Frames of the real application object with an empty screen stack.
void BM_HeadlessFrameEmptyStack(benchmark::State& state) {
    ofAppHeadlessWindow window;
    ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    BrinmoorApp app;
    window.begin(&app);
    for (auto _ : state) window.runFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameEmptyStack);

std::string writeNoisePng(int size) {
    ofPixels px;
    px.allocate(size, size);
    unsigned seed = 12345;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            seed = seed * 1103515245u + 12345u;
            px.setColor(x, y, ofColor(seed >> 24, (seed >> 16) & 255, (seed >> 8) & 255, (x + y) & 255));
        }
    const std::string path = "/tmp/brinmoor_bench_" + std::to_string(size) + ".png";
    ofSavePngFile(path, px);
    return path;
}

void BM_LoadPng500(benchmark::State& state) {
    const std::string path = writeNoisePng(500);
    for (auto _ : state) {
        ofImage image;
        image.loadImage(path);
        benchmark::DoNotOptimize(image.getTextureReference().getWidth());
    }
    // A loaded texture keeps its RGBA copy in memory: width x height x 4 bytes.
    state.counters["texture_bytes"] = 500.0 * 500.0 * 4.0;
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadPng500)->Unit(benchmark::kMillisecond);

// A shipped 500 by 500 terrain tile: smooth art compresses far better than noise.
void BM_LoadShippedTile(benchmark::State& state) {
    const std::string path = std::string(BRINMOOR_DATA_DIR) + "Levels/Snowdrift/map00.png";
    for (auto _ : state) {
        ofImage image;
        image.loadImage(path);
        benchmark::DoNotOptimize(image.getTextureReference().getWidth());
    }
}
BENCHMARK(BM_LoadShippedTile)->Unit(benchmark::kMillisecond);

}  // namespace
