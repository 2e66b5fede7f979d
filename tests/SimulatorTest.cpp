// The simulator's application: scripted input on the right frames, a trace
// that reruns byte for byte, and the moments it reports (play, contacts,
// melts, hints, the level's end and the way back to the menu), on the small
// test level.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SimApp.h"
#include "SmallLevel.h"
#include "TestData.h"
#include "core/TextureCache.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "screens/GameplayScreen.h"
#include "screens/MenuScreen.h"
#include "sprites/CollectSprite.h"
#include "sprites/FireSprite.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;
using namespace Brinmoor::Sim;

namespace {

using Kind = InputEvent::Kind;
constexpr int enterKey = 13;
// Enter before frame 2 starts the intro in frame 3; play follows it.
constexpr int firstPlayFrame = 3 + LevelWorld::introFrames;

// The key is down for the update of frame 2 and up again before that of frame 3, so one update
// sees it held.
const std::vector<InputEvent> startLevel = {{2, Kind::Key, enterKey, 0, 0}, {3, Kind::KeyUp, enterKey, 0, 0}};

// Runs one game at a time on the small level. A test calls startRun first, then steps with run or
// runTo; body, placeOver and findObstacle go through gameplay() unchecked, so they need the
// gameplay screen to be there.
class SimulatorTest : public testing::Test {
protected:
    void SetUp() override { testdata::writeSmallLevel(data); }
    void TearDown() override { endRun(); }

    // A fresh game from start-up, as a new process would have it.
    SimApp& startRun(std::vector<InputEvent> script) {
        // Ending the previous run first lets one test start several games, none of them finding
        // textures cached by the last.
        endRun();
        TextureCache::reset();
        window = std::make_unique<ofAppHeadlessWindow>();
        ofSetupOpenGL(window.get(), 960, 640, OF_WINDOW);
        app = std::make_unique<SimApp>(std::move(script));
        trace.clear();
        // Set before the window begins, so that no frame goes unrecorded; the line of frame f then
        // stands at trace[f - 1].
        app->onFrame = [this](const FrameReport& r) { trace.push_back(traceLine(*app, r)); };
        window->begin(app.get());
        return *app;
    }
    // Resetting an empty pointer does nothing, so this also works before the first run and when
    // called twice.
    void endRun() {
        app.reset();
        window.reset();
        TextureCache::reset();
    }
    // Counts frames from start-up, and does nothing when that frame has already been run.
    void runTo(int frame) {
        while (app->frameNumber < frame) window->runFrame();
    }
    void run(int count) { runTo(app->frameNumber + count); }

    RigidBody& body() { return *app->gameplay()->world.snowflake.body; }
    // Centres the snowflake on the sprite: over one 40 wide at x 1000, a snowflake 20 wide goes to
    // 1000 + 20 - 10 = 1010. Momentum and velocity are cleared so that earlier motion does not
    // carry it off in the next frame.
    void placeOver(const GameSprite& sprite) {
        const SnowflakeSprite& flake = app->gameplay()->world.snowflake;
        body().position = Vector(sprite.x + sprite.width / 2 - flake.width / 2,
                                 sprite.y + sprite.height / 2 - flake.height / 2, 1);
        body().momentum = Vector(0, 0, 0);
        body().velocity = Vector(0, 0, 0);
    }
    // Gives the first obstacle of this type, or null. The template parameter hides the input alias
    // Kind, and the sprite still belongs to the world's list.
    template <typename Kind>
    Kind* findObstacle() {
        for (auto& sprite : app->gameplay()->world.obstacles)
            if (auto* found = dynamic_cast<Kind*>(sprite.get())) return found;
        return nullptr;
    }
    // Compares whole strings, so key order and spacing count, and looks at the last frame alone:
    // call it right after the frame in question.
    bool lastEventsHave(const std::string& event) const {
        for (const std::string& e : app->lastReport().events)
            if (e == event) return true;
        return false;
    }

    // Declared first and so destroyed last, after the app and window that run on this folder.
    testdata::TempDataDir data;
    std::unique_ptr<ofAppHeadlessWindow> window;
    std::unique_ptr<SimApp> app;
    std::vector<std::string> trace;
};

TEST_F(SimulatorTest, TheSameScriptGivesTheSameTraceAndWorldAndAnotherTapDoesNot) {
    std::vector<InputEvent> script = startLevel;
    script.push_back({firstPlayFrame + 5, Kind::Press, 0, 100, 600});
    script.push_back({firstPlayFrame + 6, Kind::Release, 0, 0, 0});
    script.push_back({firstPlayFrame + 60, Kind::Press, 0, 900, 100});
    script.push_back({firstPlayFrame + 62, Kind::Release, 0, 0, 0});
    const int frames = firstPlayFrame + 240;

    // The pair holds a copy of the trace, which the next startRun clears.
    auto runOnce = [&](const std::vector<InputEvent>& events) {
        startRun(events);
        runTo(frames);
        return std::make_pair(trace, worldHash(*app));
    };
    const auto first = runOnce(script);
    const auto second = runOnce(script);
    ASSERT_EQ(static_cast<std::size_t>(frames), first.first.size());
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);

    std::vector<InputEvent> other = script;
    // Entries 0 and 1 are the Enter key from startLevel, so 2 is the first press.
    other[2].x = 101;  // the first push turns a little
    const auto turned = runOnce(other);
    EXPECT_NE(first.second, turned.second) << "the digest sees the snowflake";
    EXPECT_NE(first.first.back(), turned.first.back());
    const int pressFrame = other[2].frame;
    // Up to the frame before the changed press the two runs had the same input, so a difference
    // there would mean that something besides the script steers the game.
    for (int f = 1; f < pressFrame; ++f) ASSERT_EQ(first.first[f - 1], turned.first[f - 1]) << "frame " << f;
}

TEST_F(SimulatorTest, ScriptedEventsArriveBeforeTheUpdateOfTheirFrame) {
    SimApp& sim =
        startRun({{5, Kind::Key, 'a', 0, 0}, {5, Kind::KeyUp, 'a', 0, 0}, {7, Kind::Press, 0, 30, 40}});
    runTo(4);
    EXPECT_FALSE(sim.game.input.mouseDown);
    run(1);
    // Both events fall in frame 5; applied the other way round, they would leave the key down.
    EXPECT_FALSE(sim.game.input.currentKeys['a']) << "pressed and let go, in file order";
    run(1);
    EXPECT_FALSE(sim.game.input.mouseDown);
    run(1);
    EXPECT_TRUE(sim.game.input.mouseDown);
    EXPECT_EQ(30, sim.game.input.mouseX);
    EXPECT_EQ(40, sim.game.input.mouseY);
}

// One long run in which each step starts from the state the last one left, so the steps cannot be
// reordered.
TEST_F(SimulatorTest, TheTraceTellsThePhasesAndWhatHappened) {
    startRun(startLevel);
    runTo(1);
    EXPECT_EQ(
        "{\"frame\":1,\"screens\":[\"MenuScreen\"],\"phase\":\"menu\",\"level\":null,\"x\":null,\"y\":null,"
        "\"mx\":null,\"my\":null,\"score\":null,\"green\":null,\"events\":[]}",
        trace.back());
    runTo(firstPlayFrame - 1);
    EXPECT_EQ(Phase::Intro, app->lastReport().phase);
    EXPECT_NE(std::string::npos, trace.back().find("\"phase\":\"intro\",\"level\":\""))
        << "the level's title";
    // 200 and 100 are the STARTPOINT of the level file: the snowflake has not moved by the last
    // intro frame.
    EXPECT_NE(std::string::npos, trace.back().find("\"x\":200,\"y\":100,\"mx\":250,\"my\":0,"))
        << trace.back();
    run(1);
    EXPECT_EQ(Phase::Play, app->lastReport().phase);
    EXPECT_TRUE(lastEventsHave("{\"type\":\"play\"}"));
    EXPECT_EQ(PlayStarted, app->lastReport().milestones);

    placeOver(*findObstacle<CollectSprite>());
    run(1);
    EXPECT_TRUE(lastEventsHave("{\"type\":\"contact\",\"with\":\"star\"}")) << trace.back();
    EXPECT_NE(std::string::npos, trace.back().find("\"score\":100,")) << trace.back();

    // Held in the fire, the snowflake heats up until it melts and starts over.
    FireSprite* fire = findObstacle<FireSprite>();
    ASSERT_NE(nullptr, fire);
    // The snowflake is put back before each frame because a contact may push it away. The limit of
    // 600 ends the loop if it never melts, and stopping in the very frame of the respawn keeps
    // that frame's report for the checks below.
    for (int i = 0; i < 600 && app->respawns == 0; ++i) {
        placeOver(*fire);
        run(1);
    }
    EXPECT_EQ(1, app->respawns);
    EXPECT_TRUE(lastEventsHave("{\"type\":\"respawn\"}"));
    EXPECT_TRUE(lastEventsHave("{\"type\":\"contact\",\"with\":\"fire\"}"));
    EXPECT_NE(std::string::npos, trace.back().find("\"green\":255,")) << "a new snowflake is cool";

    // Just past the first hint zone at x 1200.
    body().position = Vector(1250, 100, 1);
    run(1);
    EXPECT_TRUE(lastEventsHave("{\"type\":\"overlay\",\"text\":\"Tap the screen\"}")) << trace.back();
    EXPECT_EQ(OverlayShown, app->lastReport().milestones);
    // frameNumber is the last frame run, so + 1 is the next one, and run(2) plays both the press
    // and the release.
    app->schedule({app->frameNumber + 1, Kind::Press, 0, 100, 100});
    app->schedule({app->frameNumber + 2, Kind::Release, 0, 0, 0});
    run(2);

    // The level file lists the pole as a CHECKPOINT, yet it is looked up among the obstacles.
    placeOver(*findObstacle<NorthPoleSprite>());
    run(1);
    EXPECT_TRUE(lastEventsHave("{\"type\":\"level-complete\"}")) << trace.back();
    EXPECT_EQ(LevelCompleted, app->lastReport().milestones);
    run(30);
    app->schedule({app->frameNumber + 1, Kind::Press, 0, 480, 320});
    app->schedule({app->frameNumber + 2, Kind::Release, 0, 0, 0});
    // Leaves in the frame that sets the bit, since the menu-return event is only in that frame's
    // report.
    for (int i = 0; i < 120 && (app->reached & MenuReturned) == 0; ++i) run(1);
    EXPECT_TRUE(lastEventsHave("{\"type\":\"menu-return\"}")) << trace.back();
    EXPECT_EQ(Phase::Menu, app->lastReport().phase);
    // milestones holds one frame's bits, reached those of the whole run. Equality also shows that
    // the respawn above added no bit of its own.
    EXPECT_EQ(PlayStarted | OverlayShown | LevelCompleted | MenuReturned, app->reached);
}

}  // namespace
