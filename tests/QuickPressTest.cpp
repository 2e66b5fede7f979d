// Presses that begin and end between two frames, as a tap-to-click touchpad,
// `xdotool click` or a quick finger sends them: the whole game, headless,
// must answer each one in the next update as it answers a held press.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "platform/ofBaseApp.h"
#include "screens/LevelSelectScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PlayerPauseScreen.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;

namespace {

class QuickPressTest : public gameflow::GameFlowTest {
protected:
    // Down and up before the same update.
    void tap(int x, int y) {
        app.mousePressed(x, y, 0);
        app.mouseReleased(x, y, 0);
        run(1);
    }
    void tapKey(int key) {
        app.keyPressed(key);
        app.keyReleased(key);
        run(1);
    }

    void openFirstHint() {
        startPlaying();
        body().position = Vector(1250, 100, 1);  // into the first hint zone
        body().momentum = Vector(0, 0, 0);
        run(1);
        ASSERT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
    }
};

TEST_F(QuickPressTest, AQuickClickClosesAHintAndIsTheLevelsNextTap) {
    openFirstHint();
    tap(100, 100);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
    const Vector momentum = body().momentum;
    run(1);
    EXPECT_FALSE(app.game.input.clickPending);
    EXPECT_NE(momentum.x, body().momentum.x) << "the same press pushes the snowflake";
}

TEST_F(QuickPressTest, AQuickClickOnTheLevelCompletePictureBringsTheMenuBack) {
    startPlaying();
    placeOver(*findObstacle<NorthPoleSprite>());
    run(1);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());
    tap(480, 320);
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
}

// Open and close the player's pause with quick key taps and a quick click.
TEST_F(QuickPressTest, QuickKeysAndClicksOpenAndCloseThePause) {
    struct Case {
        const char* what;
        int openKey;
        int closeKey;  // 0: close with a click
    } cases[] = {
        {"Esc, then Esc", OF_KEY_ESC, OF_KEY_ESC},
        {"p, then P", 'p', 'P'},
        {"Esc, then a click on Resume", OF_KEY_ESC, 0},
    };
    startPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tapKey(c.openKey);
        ASSERT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
        if (c.closeKey != 0)
            tapKey(c.closeKey);
        else
            tap(480, PlayerPauseScreen::rowTop(0) + 10);
        EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
        run(2);
    }
}

// Each quick tap is one move, and a quick Enter or Space chooses.
TEST_F(QuickPressTest, QuickKeysMoveAndChooseOnTheTitleMenu) {
    window.begin(&app);
    run(1);
    tapKey('s');
    EXPECT_EQ(1, app.game.menu.selectedEntry);
    tapKey('s');
    EXPECT_EQ(2, app.game.menu.selectedEntry) << "the second tap is a new press";
    tapKey('w');
    tapKey('w');
    EXPECT_EQ(0, app.game.menu.selectedEntry);
    EXPECT_EQ(4, plays("Audio//menu-nav.mp3"));
    tapKey(' ');
    EXPECT_EQ((std::vector<std::string>{"menu", "gameplay"}), stackNames());
    EXPECT_EQ(1, plays("Audio//menu-select.mp3"));
}

// A level chosen on the level-select screen by a tap on its row.
TEST_F(QuickPressTest, AQuickTapOnALevelsRowStartsIt) {
    window.begin(&app);
    run(1);
    tapKey('s');
    tapKey(13);
    run(40);  // past the fade from the title menu
    ASSERT_EQ(std::vector<GameScreen*>{&app.game.menu.levels}, app.game.screenManager.screens);
    tap(LevelSelectScreen::rowsLeft + 60, LevelSelectScreen::rowsTop + LevelSelectScreen::rowHeight / 2);
    run(1);
    EXPECT_EQ(0, app.game.menu.levels.played) << "the first level, started from its row";
    EXPECT_NE(app.game.screenManager.screens.end(),
              std::find(app.game.screenManager.screens.begin(), app.game.screenManager.screens.end(),
                        &app.game.menu.levels.gameplay));
}

// Only the update right after the tap sees it.
TEST_F(QuickPressTest, AQuickPressCountsForOneUpdateOnly) {
    startPlaying();
    tapKey('m');
    EXPECT_TRUE(ofSoundGetMuted());
    run(3);
    EXPECT_TRUE(ofSoundGetMuted()) << "switched once, not again";
    tap(300, 300);
    run(1);
    EXPECT_FALSE(app.game.input.clickPending);
    EXPECT_EQ(0, game().tapMarker.x) << "no marker once the press is over";
    EXPECT_EQ(0, game().tapMarker.y);
}

}  // namespace
