// The pause panel in the whole game, headless: its three choices by keys,
// clicks and taps, what a press beside them does, and the pointer lighting
// a row without moving the keys' selection.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "platform/ofBaseApp.h"
#include "platform/ofSoundPlayer.h"
#include "screens/LevelSelectScreen.h"
#include "screens/PlayerPauseScreen.h"
#include "screens/TitleMenu.h"

using namespace Brinmoor;

namespace {

using gameflow::enterKey;
using Choice = PlayerPauseScreen::Choice;

// The middle of an entry's row, in game pixels.
int rowMiddleY(int entry) {
    return PlayerPauseScreen::rowTop(entry) + PlayerPauseScreen::rowHeight / 2;
}

class PausePanelTest : public gameflow::GameFlowTest {
protected:
    // Into play, a few frames on, and paused with Esc: the game's first
    // play, or a new one from the title menu.
    void startPaused() {
        if (window.getFramesRun() == 0) {
            startPlaying();
        } else {
            returnToTitleMenu(app.game);
            run(2);
            pressKey(enterKey);
            run(LevelWorld::introFrames + 1);
        }
        run(5);
        pressKey(OF_KEY_ESC);
        ASSERT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
        ASSERT_TRUE(ofSoundGetPaused());
    }
    void tap(int x, int y) {
        app.mousePressed(x, y, 0);
        app.mouseReleased(x, y, 0);
        run(1);
    }
    PlayerPauseScreen& panel() { return game().pauseScreen; }

    static std::vector<ofDrawRecord> drawnNamed(const std::string& prefix) {
        std::vector<ofDrawRecord> found;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.name.rfind(prefix, 0) == 0) found.push_back(r);
        return found;
    }
    static const ofDrawRecord* textDrawn(const std::string& text) {
        const auto& records = ofGetRecordingRenderer().records;
        const ofDrawRecord* found = nullptr;
        for (const ofDrawRecord& r : records)
            if (r.kind == ofDrawRecord::Kind::Text && r.text == text) found = &r;
        return found;
    }
};

// Every way to each choice ends the same way: Resume goes on where the level
// stopped, Restart starts it afresh, Quit to menu brings the title menu
// back; the sound held by the pause is let go whichever it was.
TEST_F(PausePanelTest, EachChoiceByKeysClicksAndTapsDoesWhatItSays) {
    constexpr int middleX = 480;
    struct Case {
        const char* how;
        std::function<void()> act;
        Choice expected;
    } cases[] = {
        {"Enter", [this] { pressKey(enterKey); }, Choice::resume},
        {"Space", [this] { pressKey(' '); }, Choice::resume},
        {"Down, Enter",
         [this] {
             pressKey(OF_KEY_DOWN);
             pressKey(enterKey);
         },
         Choice::restart},
        {"s, Space",
         [this] {
             pressKey('s');
             pressKey(' ');
         },
         Choice::restart},
        {"R", [this] { pressKey('r'); }, Choice::restart},
        {"Up from the top, Enter",
         [this] {
             pressKey(OF_KEY_UP);
             pressKey(enterKey);
         },
         Choice::quit},
        {"Down, Down, w, s, Down, Enter",
         [this] {
             for (const int key : {OF_KEY_DOWN, OF_KEY_DOWN, int{'w'}, int{'s'}, OF_KEY_DOWN}) pressKey(key);
             pressKey(enterKey);
         },
         Choice::quit},
        {"Down, Down, Enter",
         [this] {
             pressKey(OF_KEY_DOWN);
             pressKey(OF_KEY_DOWN);
             pressKey(enterKey);
         },
         Choice::options},
        {"a click on Options", [this] { click(middleX, rowMiddleY(2)); }, Choice::options},
        {"a click on Resume", [this] { click(middleX, rowMiddleY(0)); }, Choice::resume},
        {"a click on Restart", [this] { click(middleX, rowMiddleY(1)); }, Choice::restart},
        {"a click on Quit to menu", [this] { click(middleX, rowMiddleY(3)); }, Choice::quit},
        {"a tap on Quit to menu", [this] { tap(middleX - 140, rowMiddleY(3)); }, Choice::quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        startPaused();
        const Vector position = body().position;
        const Vector momentum = body().momentum;
        const int levelFrames = game().levelFrames;
        c.act();
        EXPECT_EQ(c.expected == Choice::options, ofSoundGetPaused());
        switch (c.expected) {
            case Choice::resume:
                EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
                EXPECT_EQ(position.y, body().position.y) << "the closing frame is still covered";
                EXPECT_FALSE(app.game.input.clickPending) << "the choice is no push";
                run(1);
                EXPECT_NE(position.y, body().position.y) << "the level runs on";
                EXPECT_EQ(momentum.x, body().momentum.x);
                EXPECT_GT(game().levelFrames, levelFrames);
                break;
            case Choice::restart:
                EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
                EXPECT_LT(game().levelFrames, 3) << "the level starts again";
                EXPECT_FALSE(game().pauseScreen.isOpen);
                break;
            case Choice::quit:
                EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
                break;
            case Choice::options:
                // Over the panel, which waits under it; Esc comes back to it.
                EXPECT_EQ((std::vector<std::string>{"gameplay", "pause", "options"}), stackNames());
                EXPECT_EQ(position.y, body().position.y) << "the level stands still";
                pressKey(OF_KEY_ESC);
                EXPECT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
                EXPECT_TRUE(ofSoundGetPaused());
                pressKey(OF_KEY_ESC);
                EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
                EXPECT_FALSE(ofSoundGetPaused());
                break;
            case Choice::none:
                break;
        }
    }
}

// Between the entries, on the panel's title or beside the panel, a press is
// nothing: not a choice, and not a push once the level goes on. The click
// that brings a window back into focus lands like this.
TEST_F(PausePanelTest, APressBesideTheEntriesDoesNothing) {
    startPaused();
    const Vector momentum = body().momentum;
    const int gap = PlayerPauseScreen::rowTop(1) - 3;
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{480, 200}, {480, gap}, {100, 100}, {900, 600}}) {
        click(x, y);
        run(1);
        EXPECT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames()) << x << ", " << y;
        EXPECT_TRUE(ofSoundGetPaused());
    }
    pressKey('p');
    run(1);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
    EXPECT_EQ(momentum.x, body().momentum.x) << "no press reached the level";
}

// The panel stands in the middle; the keys' entry is shown by its colour, a
// backing and a marker. The pointer over another entry lights that one, but
// Enter still takes the keys' entry: a run records keys and presses, not
// where the pointer rests, and must replay to the same choice.
TEST_F(PausePanelTest, ThePointerLightsAnEntryWhileEnterTakesTheKeysOne) {
    startPaused();
    run(1);
    const std::vector<ofDrawRecord> panels = drawnNamed("panel ");
    ASSERT_FALSE(panels.empty());
    EXPECT_FLOAT_EQ((960 - PlayerPauseScreen::panelWidth) / 2.0f, panels[0].x);
    EXPECT_FLOAT_EQ((640 - PlayerPauseScreen::panelHeight) / 2.0f, panels[0].y);
    const ofDrawRecord* title = textDrawn(PlayerPauseScreen::text);
    ASSERT_NE(nullptr, title);
    EXPECT_NEAR(480.0f, title->x + title->w / 2, 2.0f) << "the title is centred";
    for (const char* entry : PlayerPauseScreen::entryNames) EXPECT_NE(nullptr, textDrawn(entry)) << entry;

    auto selectedRowY = [this]() {
        const std::vector<ofDrawRecord> rows = drawnNamed("panel 300x54 selected");
        return rows.size() == 1 ? static_cast<int>(rows[0].y) : -1;
    };
    EXPECT_EQ(PlayerPauseScreen::rowTop(0), selectedRowY());
    pressKey(OF_KEY_DOWN);
    run(1);
    EXPECT_EQ(PlayerPauseScreen::rowTop(1), selectedRowY());
    pressKey(OF_KEY_UP);

    app.mouseMoved(480, rowMiddleY(2));
    run(1);
    const std::vector<ofDrawRecord> lit = drawnNamed("panel 300x54 hovered");
    ASSERT_EQ(1u, lit.size());
    EXPECT_EQ(PlayerPauseScreen::rowTop(2), static_cast<int>(lit[0].y));
    EXPECT_EQ(PlayerPauseScreen::rowTop(0), selectedRowY());
    pressKey(enterKey);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames()) << "Resume, the keys' entry";
}

// A level started from the level-select screen goes back there.
TEST_F(PausePanelTest, QuitToMenuLeavesALevelChosenOnTheLevelSelectForIt) {
    window.begin(&app);
    run(1);
    while (app.game.menu.selectedEntry != 1) pressKey('s');
    pressKey(enterKey);
    run(2);
    ASSERT_TRUE(std::find(app.game.screenManager.screens.begin(), app.game.screenManager.screens.end(),
                          &app.game.menu.levels) != app.game.screenManager.screens.end());
    pressKey(enterKey);
    run(GameplayScreen::cardFrames + 2);  // a level chosen here opens with its title card
    GameplayScreen& level = app.game.menu.levels.gameplay;
    ASSERT_EQ(&level, app.game.screenManager.screens.back());
    pressKey('p');
    pressKey(OF_KEY_UP);
    pressKey(enterKey);
    EXPECT_EQ((std::vector<GameScreen*>{&app.game.menu.levels}), app.game.screenManager.screens);
    EXPECT_FALSE(ofSoundGetPaused());
}

}  // namespace
