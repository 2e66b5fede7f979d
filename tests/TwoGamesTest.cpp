// Games side by side in one process: nothing of one reaches another, and a
// copy of a game taken between frames plays on alone. Each game plays a
// committed replay of a shipped level, traced line by line as the simulator
// traces it.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SimApp.h"
#include "core/InputScript.h"
#include "core/TextureCache.h"
#include "level/Journey.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofRenderer.h"
#include "platform/ofUtils.h"
#include "screens/GameplayScreen.h"

namespace {

using namespace Brinmoor;
using namespace Brinmoor::Sim;

// Frames a replay is played past its last event: the level's end and the
// way back to the menu.
constexpr int settleFrames = 300;

// A game playing a committed replay, its trace kept as it goes.
class TracedGame {
public:
    explicit TracedGame(const std::string& replay) {
        std::ifstream in(std::string(BRINMOOR_SOURCE_DIR) + "/tests/replays/" + replay);
        Script script;
        ScriptError error;
        EXPECT_TRUE(InputScript::parse(in, script, error))
            << replay << ":" << error.line << ": " << error.message;
        lastFrame = (script.events.empty() ? 0 : script.events.back().frame) + settleFrames;
        app = std::make_unique<SimApp>(script.events);
        app->level = script.level.empty() ? std::string() : findLevelFile(script.level);
        app->opening = script.opening;
        listen();
        app->setup();
    }
    // The other game as it stands, to go on from there alone.
    TracedGame(const TracedGame& other)
        : app(std::make_unique<SimApp>(*other.app)), trace(other.trace), lastFrame(other.lastFrame) {
        listen();
    }
    TracedGame& operator=(const TracedGame&) = delete;

    // One frame, as the headless loop runs it.
    void frame() {
        app->update();
        ofGetRenderer().beginFrame(ofGetBackgroundColor());
        app->draw();
    }
    bool done() const { return app->frameNumber >= lastFrame; }
    void playOut() {
        while (!done()) frame();
    }

    std::unique_ptr<SimApp> app;
    std::vector<std::string> trace;
    int lastFrame = 0;

private:
    void listen() {
        app->onFrame = [this](const FrameReport& r) { trace.push_back(traceLine(*app, r)); };
    }
};

// The first frame where two traces part, for a failure to show.
std::string firstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (expected[i] != actual[i]) return "expected " + expected[i] + "\n   but got " + actual[i];
    return "one trace is " + std::to_string(expected.size()) + " lines, the other " +
           std::to_string(actual.size());
}

class TwoGamesTest : public testing::Test {
protected:
    void SetUp() override {
        previousRoot = ofGetDataPathRoot();
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
        TextureCache::reset();
        ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
        ofSetRenderer(nullptr);
    }
    void TearDown() override {
        TextureCache::reset();
        ofSetDataPathRoot(previousRoot);
    }

    // The trace of `replay` played by a game alone.
    static std::vector<std::string> alone(const std::string& replay) {
        TracedGame game(replay);
        game.playOut();
        return game.trace;
    }

    ofAppHeadlessWindow window;
    std::string previousRoot;
};

// The first level from the title menu and the second straight from its
// intro, one frame of each in turn: each traces as it does alone.
TEST_F(TwoGamesTest, TwoGamesSteppedInTurnTraceAsEachDoesAlone) {
    const std::vector<std::string> first = alone("level1.txt");
    const std::vector<std::string> second = alone("level2.txt");
    ASSERT_GT(first.size(), 2000u);
    ASSERT_GT(second.size(), 2000u);
    ASSERT_NE(std::string::npos, first[first.size() - 1 - settleFrames / 2].find("menu"))
        << "the first level was won and left";

    TracedGame one("level1.txt");
    TracedGame two("level2.txt");
    while (!one.done() || !two.done()) {
        if (!one.done()) one.frame();
        if (!two.done()) two.frame();
    }
    EXPECT_TRUE(one.trace == first) << firstDifference(first, one.trace);
    EXPECT_TRUE(two.trace == second) << firstDifference(second, two.trace);
}

// A copy of a game taken on the title menu, in the intro, in play, under a
// hint and at the level's end plays the rest of the replay to the same
// trace as the game it was copied from, which goes on beside it and then
// goes first: the copy holds nothing of it.
TEST_F(TwoGamesTest, ACopyTakenAnywhereInALevelPlaysOnAsTheOriginalWould) {
    const std::vector<std::string> expected = alone("level1.txt");
    struct Moment {
        const char* what;
        bool (*now)(const SimApp& app);
    };
    const Moment moments[] = {
        {"on the title menu", [](const SimApp& app) { return app.frameNumber == 1; }},
        {"in the intro", [](const SimApp& app) { return app.phase() == Phase::Intro; }},
        {"under a hint", [](const SimApp& app) { return (app.lastReport().milestones & OverlayShown) != 0; }},
        {"in play, past a hint",
         [](const SimApp& app) {
             const auto& stack = app.game.screenManager.screens;
             return (app.reached & OverlayShown) != 0 && app.phase() == Phase::Play &&
                    stack.back() == app.gameplay();
         }},
        {"at the level's end", [](const SimApp& app) { return (app.reached & LevelCompleted) != 0; }},
    };
    auto original = std::make_unique<TracedGame>("level1.txt");
    std::vector<std::unique_ptr<TracedGame>> copies;
    std::vector<const char*> names;
    for (const Moment& moment : moments) {
        while (!original->done() && !moment.now(*original->app)) original->frame();
        ASSERT_FALSE(original->done()) << "the replay never came " << moment.what;
        copies.push_back(std::make_unique<TracedGame>(*original));
        names.push_back(moment.what);
        original->frame();
    }
    // Halfway through what is left, the original goes.
    const int goes = (original->app->frameNumber + original->lastFrame) / 2;
    const auto anyPlaying = [&copies] {
        for (const auto& copy : copies)
            if (!copy->done()) return true;
        return false;
    };
    while (original || anyPlaying()) {
        if (original && original->app->frameNumber >= goes) {
            EXPECT_TRUE(std::vector<std::string>(expected.begin(), expected.begin() + goes) ==
                        original->trace)
                << "the original";
            original.reset();
        }
        if (original) original->frame();
        for (auto& copy : copies)
            if (!copy->done()) copy->frame();
    }
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_TRUE(copies[i]->trace == expected)
            << names[i] << ": " << firstDifference(expected, copies[i]->trace);
}

}  // namespace
