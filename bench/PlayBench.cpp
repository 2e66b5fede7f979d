// The shipped level as a player meets it, without a window: loading its
// content, and every frame of a whole play from the title menu, through the
// intro, to several thousand play frames with a tapping player. Draws go to
// the recording renderer, so the frames measure the game's own work.
//
// Each play is one long run, summarised in counters (microseconds unless
// named otherwise). Run it alone for a peak memory that belongs to the play:
//   brinmoor_bench --benchmark_filter=BM_PlayShippedLevel

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BrinmoorApp.h"
#include "PlayScript.h"
#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "level/LevelData.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofRenderer.h"
#include "platform/ofUtils.h"
#include "screens/GameplayScreen.h"
#include "screens/MenuScreen.h"
#include "world/ContactRules.h"

namespace {

using Clock = std::chrono::steady_clock;
using Brinmoor::GameplayScreen;
using Brinmoor::LevelWorld;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

class ShippedData {
public:
    ShippedData() : previous(ofGetDataPathRoot()) { ofSetDataPathRoot(BRINMOOR_DATA_DIR); }
    ~ShippedData() {
        Brinmoor::TextureCache::reset();
        ofSetDataPathRoot(previous);
    }

private:
    std::string previous;
};

// What "Play" costs before the intro shows: the level file, the gameplay
// screen and its content (intro sound, tile grid, sprites, fonts). With
// `withTiles` the 32 tile pictures are read too, as if none were spread
// over the intro. The first iteration is reported apart: the game loads the
// level once, with colder caches than the repeats.
void loadShippedLevel(benchmark::State& state, bool withTiles) {
    ShippedData data;
    Brinmoor::ScreenManager manager;
    std::vector<double> times;
    std::size_t tiles = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto screen = std::make_unique<GameplayScreen>(Brinmoor::LevelData("level1.xml"));
        // Screen changes wait for the end of a frame; this is that moment.
        manager.addScreen(*screen);
        manager.applyChanges();
        if (withTiles) screen->world.loadPendingTiles(screen->world.tileCount());
        const double us = microsecondsSince(start);
        state.SetIterationTime(us / 1e6);
        times.push_back(us);
        tiles = screen->world.tileCount();
        // Freeing the level is not part of loading it.
        manager.clearAll();
        manager.applyChanges();
        screen.reset();
    }
    const benchplay::Summary s = benchplay::summarise(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front() / 1000.0;
    state.counters["max_ms"] = s.max / 1000.0;
    state.counters["tiles"] = static_cast<double>(tiles);
}

void BM_LoadShippedLevel(benchmark::State& state) {
    loadShippedLevel(state, false);
}
BENCHMARK(BM_LoadShippedLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadShippedLevelWithTiles(benchmark::State& state) {
    loadShippedLevel(state, true);
}
BENCHMARK(BM_LoadShippedLevelWithTiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The shipped level loaded with all its tiles, for timing parts of a play
// frame on their own. The snowflake stands where the level starts it.
class LoadedShippedLevel {
public:
    LoadedShippedLevel() : screen(std::make_unique<GameplayScreen>(Brinmoor::LevelData("level1.xml"))) {
        manager.addScreen(*screen);
        manager.applyChanges();
        screen->world.loadPendingTiles(screen->world.tileCount());
        screen->world.tilesPending = false;
    }
    ~LoadedShippedLevel() {
        manager.clearAll();
        manager.applyChanges();
        screen.reset();
    }
    LevelWorld& world() { return screen->world; }

    ShippedData data;
    Brinmoor::ScreenManager manager;
    std::unique_ptr<GameplayScreen> screen;
};

// The collision pass every play frame runs, over every registered sprite:
// the snowflake, the level's objects, the borders, the tutorial zones and
// the 32 tile foregrounds. Argument 1 counts every pair of the level instead,
// the way the pass worked before it tested only the pairs that can be told.
void BM_ShippedCollisionPass(benchmark::State& state) {
    LoadedShippedLevel level;
    level.world().collisions.countEveryPair = state.range(0) == 1;
    for (auto _ : state) Brinmoor::ContactRules::resolve(level.world().collisions);
    state.counters["sprites"] = level.world().collisions.proxyCount;
    state.SetLabel(state.range(0) == 1 ? "counting every pair" : "pairs with an active collider");
}
BENCHMARK(BM_ShippedCollisionPass)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// A play frame's draw of the gameplay screen into the recording renderer.
void BM_ShippedPlayDraw(benchmark::State& state) {
    LoadedShippedLevel level;
    level.world().introRunning = false;
    level.screen->showScore = true;
    for (auto _ : state) {
        ofGetRecordingRenderer().clear();
        level.screen->draw(0);
    }
    state.counters["draws"] = static_cast<double>(ofGetRecordingRenderer().records.size());
}
BENCHMARK(BM_ShippedPlayDraw)->Unit(benchmark::kMicrosecond);

int loadedTiles(const LevelWorld& world) {
    int n = 0;
    for (const auto& row : world.tiles)
        for (const auto& tile : row) n += tile->loaded ? 1 : 0;
    return n;
}

bool levelIsOnTop(const BrinmoorApp& app) {
    return !app.game.screenManager.screens.empty() &&
           app.game.screenManager.screens.back() == &app.game.menu.gameplay;
}

// The machine's own floor under a frame time: `frames` frames of fixed
// arithmetic, each as long as `medianUs`, timed the way play frames are.
// What their tail shows is what interrupts and the host add to any frame
// of that length, not what the game does.
benchplay::Summary floorFor(double medianUs, std::size_t frames) {
    volatile double sink = 0;
    auto work = [&sink](long steps) {
        double x = sink;
        for (long i = 0; i < steps; ++i) x = x * 0.999999 + 1.0;
        sink = x;
    };
    // Steps a microsecond, from the fastest of a few short calibrations.
    double stepsPerUs = 0;
    for (int round = 0; round < 20; ++round) {
        const auto start = Clock::now();
        work(20000);
        stepsPerUs = std::max(stepsPerUs, 20000 / std::max(microsecondsSince(start), 1e-3));
    }
    const long steps = static_cast<long>(medianUs * stepsPerUs);
    std::vector<double> times;
    for (std::size_t f = 0; f < frames; ++f) {
        const auto start = Clock::now();
        work(steps);
        times.push_back(microsecondsSince(start));
    }
    return benchplay::summarise(times);
}

// One whole play of the real application object: 30 frames on the title
// menu, Enter on "Play", the intro, then `state.range(0)` play frames with
// seeded taps. Every frame is timed from its events to the end of its draw;
// the play_* counters are over live play frames only.
void BM_PlayShippedLevel(benchmark::State& state) {
    ShippedData data;
    const int playFrames = static_cast<int>(state.range(0));
    constexpr int menuFrames = 30;
    constexpr int startSpan = 60;

    for (auto _ : state) {
        ofAppHeadlessWindow window;
        ofSetupOpenGL(&window, benchplay::windowWidth, benchplay::windowHeight, OF_WINDOW);
        BrinmoorApp app;
        window.begin(&app);
        LevelWorld& world = app.game.menu.gameplay.world;
        auto timedFrame = [&window] {
            const auto start = Clock::now();
            window.runFrame();
            return microsecondsSince(start);
        };

        for (int i = 0; i < menuFrames; ++i) timedFrame();
        app.keyPressed(benchplay::enterKey);
        const double enterFrame = timedFrame();  // the level loads in this one
        app.keyReleased(benchplay::enterKey);

        double introReadWorst = 0, introWorst = 0;
        int introReadFrames = 0;
        std::vector<double> intro;
        double firstPlay = -1;
        while (intro.size() <= static_cast<std::size_t>(LevelWorld::introFrames) + 10) {
            const int before = loadedTiles(world);
            const double us = timedFrame();
            // The frame whose update left the intro is the first play frame.
            if (!world.introRunning) {
                firstPlay = us;
                break;
            }
            intro.push_back(us);
            introWorst = std::max(introWorst, us);
            if (loadedTiles(world) != before) {
                ++introReadFrames;
                introReadWorst = std::max(introReadWorst, us);
            }
        }
        if (firstPlay < 0) {
            state.SkipWithError("the intro never ended");
            break;
        }

        // A play frame is live when the level is on top as it starts, so its
        // update runs the level; under an overlay the level is frozen, and
        // once it is left the frame belongs to the menu. Each kind is
        // summarised on its own.
        std::vector<double> play{firstPlay}, live{firstPlay}, frozen, ended;
        benchplay::Tapper tapper(20240611);
        int overlayFrames = levelIsOnTop(app) ? 0 : 1;
        int slowest = 0;
        for (int f = 1; f < playFrames; ++f) {
            const auto act = tapper.before(f);
            if (act.release) app.mouseReleased(0, 0, 0);
            if (act.press) app.mousePressed(act.x, act.y, 0);
            const auto& stack = app.game.screenManager.screens;
            std::vector<double>& kind =
                levelIsOnTop(app)                                                               ? live
                : std::find(stack.begin(), stack.end(), &app.game.menu.gameplay) != stack.end() ? frozen
                                                                                                : ended;
            play.push_back(timedFrame());
            kind.push_back(play.back());
            if (play.back() > play[slowest]) slowest = f;
            if (!levelIsOnTop(app)) ++overlayFrames;
        }

        double startWorst = 0;
        for (int i = 0; i < startSpan && i < static_cast<int>(play.size()); ++i)
            startWorst = std::max(startWorst, play[i]);
        double introTailWorst = 0;
        for (std::size_t i = intro.size() > startSpan ? intro.size() - startSpan : 0; i < intro.size(); ++i)
            introTailWorst = std::max(introTailWorst, intro[i]);

        const benchplay::Summary s = benchplay::summarise(live);
        const benchplay::Summary all = benchplay::summarise(play);
        const benchplay::Summary still = benchplay::summarise(frozen);
        const benchplay::Summary after = benchplay::summarise(ended);
        double total = enterFrame;
        for (double us : intro) total += us;
        for (double us : play) total += us;
        state.SetIterationTime(total / 1e6);
        state.counters["play_frames"] = static_cast<double>(s.count);
        state.counters["play_mean_us"] = s.mean;
        state.counters["play_p50_us"] = s.p50;
        state.counters["play_p99_us"] = s.p99;
        state.counters["play_max_us"] = s.max;
        state.counters["play_max_at"] = slowest;
        const benchplay::Summary floor = floorFor(s.p50, s.count);
        state.counters["floor_p50_us"] = floor.p50;
        state.counters["floor_p99_us"] = floor.p99;
        state.counters["all_frames"] = static_cast<double>(all.count);
        state.counters["all_p99_us"] = all.p99;
        state.counters["frozen_frames"] = static_cast<double>(still.count);
        state.counters["frozen_p99_us"] = still.p99;
        state.counters["frozen_max_us"] = still.max;
        state.counters["ended_frames"] = static_cast<double>(after.count);
        state.counters["ended_p99_us"] = after.p99;
        state.counters["ended_max_us"] = after.max;
        state.counters["start60_max_us"] = startWorst;
        state.counters["intro_end60_max_us"] = introTailWorst;
        state.counters["intro_read_frames"] = introReadFrames;
        state.counters["intro_read_max_us"] = introReadWorst;
        state.counters["intro_frames"] = static_cast<double>(intro.size());
        state.counters["intro_max_us"] = introWorst;
        state.counters["enter_frame_ms"] = enterFrame / 1000.0;
        state.counters["overlay_frames"] = overlayFrames;
        state.counters["taps"] = tapper.presses;
        state.counters["score"] = world.snowflake.score;
        const auto& stack = app.game.screenManager.screens;
        // 1 when the level was finished (or left) before the last frame.
        state.counters["level_left"] =
            std::find(stack.begin(), stack.end(), &app.game.menu.gameplay) == stack.end() ? 1 : 0;
        state.counters["maxrss_MB"] = benchplay::peakResidentMB();
    }
}
BENCHMARK(BM_PlayShippedLevel)->Arg(5000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
