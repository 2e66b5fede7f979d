// Pads: the mappings a player brings, and a pad playing the whole game
// headless, its events injected through the headless loop as a back end
// delivers them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "core/RunRecorder.h"
#include "platform/desktop/ofSDLPads.h"
#include "platform/ofGamepad.h"
#include "sprites/FireSprite.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;

namespace {

// Whatever a mappings file or SDL_GAMECONTROLLERCONFIG holds, the game goes
// on, with one line when something in it was not a mapping.
TEST(PadMappings, WhatIsNotAMappingIsSkippedWithOneLine) {
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER)) << SDL_GetError();
    const std::string good =
        "03000000aa5500000100000000010000,Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,";
    struct Case {
        const char* what;
        std::string text;
        std::string line;
    } cases[] = {
        {"mappings, comments, blank lines and other platforms' lines",
         "# pads\n\n" + good + "\r\n03000000aa5500000200000000010000,Other,a:b0,platform:Windows,\n", ""},
        {"one word", good + "\nnonsense\n",
         "Pads: 1 line of test (the first on line 2) is not a pad mapping and was skipped"},
        {"a GUID alone, then bytes", "03000000aa5500000100000000010000\n\x01\xff,,\xfe\n",
         "Pads: 2 lines of test (the first on line 1) are not a pad mapping and were skipped"},
        {"a very long line", std::string(200000, ','),
         "Pads: 1 line of test (the first on line 1) is not a pad mapping and was skipped"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        ofSDLPads::addMappings(c.text, "test");
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.line.empty() ? "" : c.line + "\n", out) << c.what;
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

class PadFlowTest : public gameflow::GameFlowTest {
protected:
    // A tap of a pad button: down before the next frame, up before the one after.
    void tap(ofPadButton button) {
        window.padAt(frame() + 1, button, true);
        window.padAt(frame() + 2, button, false);
        run(2);
    }
    void lean(float x, float y) {
        window.padStickAt(frame() + 1, x, y);
        run(1);
    }
};

TEST_F(PadFlowTest, TheStickMovesThroughTheMenuOnceALean) {
    window.begin(&app);
    run(1);
    const int entries = static_cast<int>(app.game.menu.entries.size());
    ASSERT_GE(entries, 2);
    lean(0, -0.9f);
    EXPECT_EQ(entries - 1, app.game.menu.selectedEntry) << "up from the first entry wraps to the last";
    lean(0.1f, -1.0f);
    run(30);
    EXPECT_EQ(entries - 1, app.game.menu.selectedEntry) << "a held lean is one move";
    lean(0, 0);
    lean(0, 0.8f);
    EXPECT_EQ(0, app.game.menu.selectedEntry) << "back upright, a new lean moves again";
    EXPECT_TRUE(app.game.menu.showPadHelp) << "the key line names the pad's buttons";
    app.keyPressed('x');
    run(1);
    EXPECT_FALSE(app.game.menu.showPadHelp) << "a key gives the key line back";
}

// The pad's push is a press at the marker, recorded as a click there, and
// it pushes the snowflake away from the marker.
TEST_F(PadFlowTest, APadChoosesPlayPushesFromItsMarkerAndPauses) {
    window.begin(&app);
    run(1);
    tap(ofPadButton::South);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames()) << "A chose Play";
    run(LevelWorld::introFrames + 1);
    ASSERT_FALSE(world().introRunning);

    // The marker sits on a ring around the snowflake, where the stick leans.
    const auto offset = [this] {
        const Vector centre(body().position.x + world().snowflake.width / 2 - world().camera.x,
                            body().position.y + world().snowflake.height / 2 - world().camera.y, 0);
        return game().padMarker - centre;
    };
    lean(-1, 0);
    EXPECT_NEAR(-GameplayScreen::padRing, offset().x, 1.0);
    EXPECT_NEAR(0, offset().y, 1.0);
    lean(0, 0);
    EXPECT_NEAR(-GameplayScreen::padRing, offset().x, 1.0) << "the aim stays when the stick is let go";

    lean(0, 1);  // below: the push goes up, against the fall
    const Vector marker = game().padMarker;
    const double falling = body().momentum.y;
    tap(ofPadButton::South);
    EXPECT_LT(body().momentum.y, falling - 30) << "pushed away from the marker, upwards";

    const Script recorded = app.game.recorder.finish();
    const auto press = std::find_if(recorded.events.begin(), recorded.events.end(),
                                    [](const InputEvent& e) { return e.kind == InputEvent::Kind::Press; });
    ASSERT_NE(recorded.events.end(), press) << "the push is in the run as a press";
    EXPECT_EQ(static_cast<int>(marker.x), press->x);
    EXPECT_EQ(static_cast<int>(marker.y), press->y);

    tap(ofPadButton::Start);
    EXPECT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames()) << "Start pauses";
    tap(ofPadButton::Start);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames()) << "and goes on";
}

// On the level-complete panel the pad is in a menu: the stick moves the
// selection, A takes it (no push at the old marker), B goes back.
TEST_F(PadFlowTest, ThePadChoosesOnTheLevelCompletePanel) {
    window.begin(&app);
    run(1);
    tap(ofPadButton::South);
    run(LevelWorld::introFrames + 1);
    lean(0, 1);
    placeOver(*findObstacle<NorthPoleSprite>());
    run(2);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());
    EXPECT_EQ(0, game().levelCompleteScreen.selected) << "Next level at first";
    lean(0, 0);
    lean(0, 0.9f);
    EXPECT_EQ(1, game().levelCompleteScreen.selected) << "the stick moves down to Retry";
    lean(0, 0);
    tap(ofPadButton::South);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames()) << "A took Retry";
    EXPECT_FALSE(world().introRunning) << "straight back into play";
    EXPECT_EQ(0, world().snowflake.score);
}

// A melt rumbles the pad, but only while the pad is what the player uses.
TEST_F(PadFlowTest, AMeltRumblesThePadThatPlays) {
    window.begin(&app);
    run(1);
    tap(ofPadButton::South);
    run(LevelWorld::introFrames + 1);
    ASSERT_FALSE(world().introRunning);
    const auto meltOnce = [this] {
        const int melts = world().snowflake.melts;
        for (int i = 0; i < 200 && world().snowflake.melts == melts; ++i) {
            placeOver(*findObstacle<FireSprite>());
            run(1);
        }
        return world().snowflake.melts > melts;
    };
    ASSERT_NE(nullptr, findObstacle<FireSprite>());
    ASSERT_TRUE(meltOnce());
    EXPECT_EQ(1, window.getRumbles());
    app.keyPressed('x');  // the keyboard plays now
    app.keyReleased('x');
    ASSERT_TRUE(meltOnce());
    EXPECT_EQ(1, window.getRumbles()) << "no rumble once the keyboard plays";
}

}  // namespace
