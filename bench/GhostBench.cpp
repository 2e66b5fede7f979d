// What the best run's ghost costs a play frame: the shipped level played
// headless from "Play" by the seeded tapping player, once without a best run
// and once racing one, every play frame timed from its events to the end of
// its draw. The ghost's path is a made-up sweep over the level, recorded on
// the shipped level file, so the ghost is drawn on every frame timed.
//   brinmoor_bench --benchmark_filter=BM_PlayFrameGhost

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BrinmoorApp.h"
#include "PlayScript.h"
#include "core/BestRuns.h"
#include "core/BestScores.h"
#include "core/Digest.h"
#include "core/TextureCache.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofUtils.h"
#include "screens/MenuScreen.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shipped data and a player folder of the benchmark's own, for the run.
class GhostSetting {
public:
    explicit GhostSetting(bool withGhost, int playFrames) : previous(ofGetDataPathRoot()) {
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
        char name[] = "/tmp/brinmoor-ghost-bench-XXXXXX";
        if (mkdtemp(name) != nullptr) folder = name;
        if (!withGhost) return;
        Brinmoor::Script run;
        run.level = "level1.xml";
        run.digest = Brinmoor::fileDigest(ofToDataPath("Levels//level1.xml"));
        run.events = {{1, Brinmoor::InputEvent::Kind::KeyUp, benchplay::enterKey, 0, 0}};
        for (int i = 0; i < playFrames + 10; ++i)
            run.path.push_back({1200 + i, 200 + (i * 3) % 4000, 300 + (i * 7) % 900});
        Brinmoor::PlayerFiles files;
        files.scores.useFolder(folder);
        files.runs.keep("Snowdrift", run);
    }
    ~GhostSetting() {
        Brinmoor::TextureCache::reset();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
        ofSetDataPathRoot(previous);
    }

    // The game keeps its files in the benchmark's folder.
    void giveTo(Brinmoor::Game& game) const { game.files.scores.useFolder(folder); }

private:
    std::string previous;
    std::string folder;
};

void BM_PlayFrameGhost(benchmark::State& state) {
    const bool withGhost = state.range(0) != 0;
    constexpr int playFrames = 3000;
    GhostSetting setting(withGhost, playFrames);
    for (auto _ : state) {
        ofAppHeadlessWindow window;
        ofSetupOpenGL(&window, benchplay::windowWidth, benchplay::windowHeight, OF_WINDOW);
        BrinmoorApp app;
        setting.giveTo(app.game);
        window.begin(&app);
        window.runFrame();
        app.keyPressed(benchplay::enterKey);
        window.runFrame();
        app.keyReleased(benchplay::enterKey);
        Brinmoor::GameplayScreen& level = app.game.menu.gameplay;
        while (level.world.introRunning) window.runFrame();

        std::vector<double> play;
        benchplay::Tapper tapper(20240611);
        for (int f = 1; f < playFrames; ++f) {
            const auto act = tapper.before(f);
            if (act.release) app.mouseReleased(0, 0, 0);
            if (act.press) app.mousePressed(act.x, act.y, 0);
            const auto start = Clock::now();
            window.runFrame();
            play.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        const benchplay::Summary s = benchplay::summarise(play);
        double total = 0;
        for (double us : play) total += us;
        state.SetIterationTime(total / 1e6);
        state.counters["ghost_shown"] = level.showGhost && level.ghost.hasPath() ? 1 : 0;
        state.counters["play_frames"] = static_cast<double>(s.count);
        state.counters["play_mean_us"] = s.mean;
        state.counters["play_p50_us"] = s.p50;
        state.counters["play_p99_us"] = s.p99;
        state.counters["play_max_us"] = s.max;
    }
}
BENCHMARK(BM_PlayFrameGhost)
    ->ArgName("ghost")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
