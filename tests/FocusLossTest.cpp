// The window losing the keyboard, in the whole game, headless: every key and
// the button are let go, and a level being played (or its intro) pauses,
// while the menu and the overlays stay as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "platform/ofBaseApp.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;

namespace {

enum class Place { Menu, Intro, Play, Hint, LevelComplete };

struct Case {
    const char* what;
    Place place;
    std::vector<std::string> before, after;
};

class FocusLossTest : public gameflow::GameFlowTest {
protected:
    void reach(Place place) {
        if (place == Place::Menu || place == Place::Intro) {
            window.begin(&app);
            run(1);
            if (place == Place::Intro) {
                pressKey(gameflow::enterKey);
                run(100);
            }
            return;
        }
        startPlaying();
        if (place == Place::Hint) {
            body().position = Vector(1250, 100, 1);  // into the first hint zone
            body().momentum = Vector(0, 0, 0);
            run(1);
        } else if (place == Place::LevelComplete) {
            placeOver(*findObstacle<NorthPoleSprite>());
            run(1);
        }
    }
};

class FocusLossPlaces : public FocusLossTest, public testing::WithParamInterface<Case> {};

TEST_P(FocusLossPlaces, PausesTheLevelAndTheIntroButLeavesMenusAndOverlays) {
    const Case& c = GetParam();
    reach(c.place);
    ASSERT_EQ(c.before, stackNames());
    const GameScreen* top = app.game.screenManager.screens.back();
    app.windowFocusLost();
    run(1);
    EXPECT_EQ(c.after, stackNames());
    if (c.before == c.after) {
        EXPECT_EQ(top, app.game.screenManager.screens.back()) << "the same overlay";
    }
    run(5);
    EXPECT_EQ(c.after, stackNames()) << "the focus lost once pauses once";
}

INSTANTIATE_TEST_SUITE_P(
    Places, FocusLossPlaces,
    testing::Values(Case{"menu", Place::Menu, {"menu"}, {"menu"}},
                    Case{"intro", Place::Intro, {"gameplay"}, {"gameplay", "pause"}},
                    Case{"play", Place::Play, {"gameplay"}, {"gameplay", "pause"}},
                    Case{"hint", Place::Hint, {"gameplay", "pause"}, {"gameplay", "pause"}},
                    Case{"levelComplete",
                         Place::LevelComplete,
                         {"gameplay", "level complete"},
                         {"gameplay", "level complete"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

// Keys and the button held when the focus went are let go: their releases
// went to another window, and the next press of each must count.
TEST_F(FocusLossTest, EveryKeyAndTheButtonAreLetGo) {
    startPlaying();
    app.keyPressed('m');
    app.keyPressed('w');
    app.mousePressed(300, 300, 0);
    run(1);
    ASSERT_TRUE(ofSoundGetMuted());
    ASSERT_TRUE(app.game.input.mouseDown);
    app.windowFocusLost();
    EXPECT_FALSE(app.game.input.mouseDown);
    for (int key = 0; key < InputState::keyCount; ++key) ASSERT_EQ(0, app.game.input.currentKeys[key]) << key;
    run(1);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
    EXPECT_EQ(0, game().tapMarker.x) << "no marker for a button let go";
    pressKey('m');
    EXPECT_FALSE(ofSoundGetMuted()) << "M works again at once";
    pressKey('p');
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
}

}  // namespace
