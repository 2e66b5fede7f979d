// The title menu: moving the selection, running an entry, and how the
// column slides in and the chosen entry sways.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ScreenManager.h"
#include "platform/ofRenderer.h"
#include "platform/ofSoundPlayer.h"
#include "platform/ofUtils.h"
#include "screens/Game.h"
#include "screens/MenuScreen.h"

using namespace Brinmoor;

namespace {

int runs = 0;
void countRun(MenuScreen&) {
    ++runs;
}

class MenuScreenTest : public testing::Test {
protected:
    void SetUp() override {
        previousRoot = ofGetDataPathRoot();
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
        runs = 0;
        menu.linkTo(game);
        menu.transitionOnTime = menu.transitionOffTime = 500;
        menu.entries.push_back(MenuEntry("Play", countRun));
        menu.entries.push_back(MenuEntry("Exit", countRun));
        manager.addScreen(menu);
        ofSoundPlayLog().clear();
        ofSetSoundPlayLogging(true);
    }
    void TearDown() override {
        ofSetSoundPlayLogging(false);
        ofSoundPlayLog().clear();
        ofSetDataPathRoot(previousRoot);
    }

    void frame() {
        manager.update(++frameNumber, input);
        input.endFrame();
    }
    // Keys pressed together for one frame, then released for one.
    void tap(std::initializer_list<int> keys) {
        for (int key : keys) input.keyPressed(key);
        frame();
        for (int key : keys) input.keyReleased(key);
        frame();
    }

    // The entries' labels, in the order drawn.
    std::vector<ofDrawRecord> drawnTexts() { return drawnTextsIn("Stanberry.ttf"); }
    // The small print: the key line and the best score (the story's button aside).
    std::vector<ofDrawRecord> drawnSmallPrint() {
        std::vector<ofDrawRecord> found = drawnTextsIn("frabk.ttf");
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [](const ofDrawRecord& r) {
                                       return r.text == StoryButton::keyLabel ||
                                              r.text == StoryButton::touchLabel;
                                   }),
                    found.end());
        return found;
    }

    std::vector<ofDrawRecord> drawnTextsIn(const std::string& font) {
        ofGetRecordingRenderer().clear();
        manager.draw(frameNumber);
        std::vector<ofDrawRecord> found;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Text && r.name.find(font) != std::string::npos)
                found.push_back(r);
        return found;
    }

    std::string previousRoot;
    // The game whose files the menu reads; the menu itself is the test's.
    Game game;
    MenuScreen menu;
    ScreenManager manager;
    InputState input;
    int frameNumber = 0;
};

TEST_F(MenuScreenTest, TheSelectionMovesAndWrapsWithASoundForEachMove) {
    struct Step {
        std::initializer_list<int> keys;
        int selected;
        int sounds;
    };
    const Step steps[] = {
        {{'w'}, 1, 1},                          // up from the first wraps to the last
        {{'s'}, 0, 2},                          // down from the last wraps to the first
        {{'s'}, 1, 3}, {{'w', 's', 13}, 0, 4},  // up wins over down and select
        {{}, 0, 4},
    };
    int i = 0;
    for (const Step& step : steps) {
        tap(step.keys);
        EXPECT_EQ(step.selected, menu.selectedEntry) << "step " << i;
        EXPECT_EQ(step.sounds, static_cast<int>(ofSoundPlayLog().size())) << "step " << i;
        ++i;
    }
    EXPECT_EQ(0, runs);

    // Held down for several frames: one move.
    input.keyPressed('s');
    frame();
    frame();
    frame();
    input.keyReleased('s');
    EXPECT_EQ(1, menu.selectedEntry);
}

TEST_F(MenuScreenTest, SelectHeldRunsTheActionEveryFrameWhileTheMenuHasFocus) {
    input.keyPressed(' ');
    frame();
    frame();
    frame();
    EXPECT_EQ(3, runs);
    EXPECT_EQ(3, static_cast<int>(ofSoundPlayLog().size()));
    EXPECT_EQ("Audio//menu-select.mp3", ofSoundPlayLog().back());
}

TEST_F(MenuScreenTest, TheColumnSlidesInAndTheSelectedEntrySwaysOnTop) {
    frame();
    ASSERT_EQ(TransitionOn, menu.state);
    const double t = menu.transitionPosition * menu.transitionPosition;
    std::vector<ofDrawRecord> texts = drawnTexts();
    ASSERT_EQ(2u, texts.size());
    // "Exit" in the column, then "Play" on top, swaying around the column.
    const int column = static_cast<int>(648 - t * 512);
    EXPECT_EQ("Exit", texts[0].text);
    EXPECT_EQ(column, texts[0].x);
    EXPECT_EQ("Play", texts[1].text);
    EXPECT_EQ(static_cast<int>(648 - t * 512 + (std::sin(1 / 30.0) - 0.5) * 10), texts[1].x);
    EXPECT_EQ(330, texts[1].y);
    EXPECT_EQ(static_cast<int>(330 + menu.entries[0].height() * 1.2), texts[0].y);

    while (menu.state != Active) frame();
    texts = drawnTexts();
    EXPECT_EQ(648, texts[0].x) << "no offset once on";
    EXPECT_EQ(ofColor(255, 255, 255, 255), texts[0].color);
    const int sway = static_cast<int>(648 + (std::sin(frameNumber / 30.0) - 0.5) * 10);
    EXPECT_EQ(sway, texts[1].x);
    EXPECT_GE(texts[1].x, 648 - 15);
    EXPECT_LE(texts[1].x, 648 + 5);
}

TEST_F(MenuScreenTest, ACoveredMenuIsGreyAndALeavingOneWhiteWithoutSway) {
    while (menu.state != Active) frame();
    menu.otherScreenHasFocus = true;
    std::vector<ofDrawRecord> texts = drawnTexts();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(ofColor(100, 100, 100, 255), texts[0].color);
    EXPECT_EQ(648, texts[0].x) << "not selected-looking while covered";

    menu.isExiting = true;
    texts = drawnTexts();
    EXPECT_EQ(ofColor(255, 255, 255, 255), texts[0].color);
    EXPECT_EQ(648, texts[1].x);
}

}  // namespace

namespace {

// The key line stays on the bottom strip of snow, inside the picture and
// below the entry column; the best score shows once the level has one and
// is read again when the menu comes back after a level.
TEST_F(MenuScreenTest, TheSmallPrintShowsTheKeysAndTheBestScoreOnceThereIsOne) {
    while (menu.state != Active) frame();
    std::vector<ofDrawRecord> small = drawnSmallPrint();
    ASSERT_EQ(1u, small.size()) << "no best score yet";
    const ofDrawRecord& keys = small[0];
    EXPECT_EQ(MenuScreen::keyHelp, keys.text);
    for (const char* key : {"Esc", "P", "M", "R", "F11"})
        EXPECT_NE(std::string::npos, keys.text.find(key)) << key;
    const float width = menu.smallFont.stringWidth(keys.text);
    EXPECT_GE(keys.x, 0);
    EXPECT_LE(keys.x + width, 960);
    EXPECT_LE(keys.y, 640);
    EXPECT_GT(keys.y - menu.smallFont.getLineHeight(), drawnTexts()[0].y) << "below the entries";

    menu.gameplay.levelData.title = "Snowdrift";
    game.files.scores.record("Snowdrift", 1200);
    frame();
    EXPECT_EQ(1u, drawnSmallPrint().size()) << "read when the menu loads, not every frame";
    manager.removeScreen(menu);
    manager.addScreen(menu);
    manager.applyChanges();
    small = drawnSmallPrint();
    ASSERT_EQ(2u, small.size());
    EXPECT_EQ("Best on Snowdrift: 1200", small[1].text);
}

}  // namespace

namespace {

int playRuns = 0;
int exitRuns = 0;
void countPlay(MenuScreen&) {
    ++playRuns;
}
void countExit(MenuScreen&) {
    ++exitRuns;
}

// The mouse and fingers on the menu: a press that begins on an entry chooses
// it, the pointer moving over one selects it.
class MenuPointerTest : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        playRuns = exitRuns = 0;
        menu.entries[0].action = countPlay;
        menu.entries[1].action = countExit;
        frame();  // the menu's first look at the input
    }

    // A point in the middle of an entry's label as drawn now.
    void middleOf(int entry, int& x, int& y) {
        for (const ofDrawRecord& r : drawnTexts()) {
            if (r.text != menu.entries[entry].text) continue;
            x = static_cast<int>(r.x + menu.entries[entry].font.stringWidth(r.text) / 2);
            y = static_cast<int>(r.y - menu.entries[entry].height() * 0.3);
        }
    }
    // Pressed and released between two frames, as a quick click arrives.
    void click(int x, int y) {
        input.mousePressed(x, y);
        input.mouseReleased();
        frame();
    }
};

TEST_F(MenuPointerTest, APressThatBeginsOnAnEntryChoosesItAndNowhereElse) {
    while (menu.state != Active) frame();
    int playX = 0, playY = 0, exitX = 0, exitY = 0;
    middleOf(0, playX, playY);
    middleOf(1, exitX, exitY);
    struct Case {
        const char* what;
        int x, y;
        int plays, exits, selected;
    };
    const Case cases[] = {
        {"on Exit", exitX, exitY, 0, 1, 1},
        {"on Play", playX, playY, 1, 1, 0},
        {"in the sky left of the column", 100, playY, 1, 1, 0},
        {"above the column", playX, 200, 1, 1, 0},
        {"below the last entry", exitX, exitY + 120, 1, 1, 0},
    };
    for (const Case& c : cases) {
        click(c.x, c.y);
        EXPECT_EQ(c.plays, playRuns) << c.what;
        EXPECT_EQ(c.exits, exitRuns) << c.what;
        EXPECT_EQ(c.selected, menu.selectedEntry) << c.what;
    }
    EXPECT_EQ(2, static_cast<int>(std::count(ofSoundPlayLog().begin(), ofSoundPlayLog().end(),
                                             std::string("Audio//menu-select.mp3"))));

    // A press is one choice however long it is held, unlike a held Enter.
    input.mousePressed(playX, playY);
    frame();
    frame();
    frame();
    input.mouseReleased();
    EXPECT_EQ(2, playRuns);
}

TEST_F(MenuPointerTest, APressThatBeganBeforeTheMenuCameChoosesNothing) {
    while (menu.state != Active) frame();
    int x = 0, y = 0;
    middleOf(0, x, y);
    // The menu leaves and comes back (as after a level) while a press that
    // began under the screen before is still held on "Play".
    manager.removeScreen(menu);
    manager.applyChanges();
    input.mousePressed(x, y);
    manager.addScreen(menu);
    manager.applyChanges();
    for (int i = 0; i < 5; ++i) frame();
    input.mouseReleased();
    frame();
    EXPECT_EQ(0, playRuns);
    click(x, y);
    EXPECT_EQ(1, playRuns) << "a press that begins on the menu is taken";
}

TEST_F(MenuPointerTest, ThePointerMovingOverAnEntrySelectsItAsTheKeysDo) {
    while (menu.state != Active) frame();
    int playX = 0, playY = 0, exitX = 0, exitY = 0;
    middleOf(0, playX, playY);
    middleOf(1, exitX, exitY);
    ofSoundPlayLog().clear();
    input.mouseMoved(exitX, exitY);
    frame();
    EXPECT_EQ(1, menu.selectedEntry);
    EXPECT_EQ((std::vector<std::string>{"Audio//menu-nav.mp3"}), ofSoundPlayLog());
    // Along the same entry: no new move, no sound.
    input.mouseMoved(exitX + 20, exitY);
    frame();
    EXPECT_EQ(1u, ofSoundPlayLog().size());
    // A pointer at rest over "Exit" leaves the keys the say.
    tap({'w'});
    EXPECT_EQ(0, menu.selectedEntry);
    frame();
    EXPECT_EQ(0, menu.selectedEntry);
    // Off the column the selection stays where it was.
    input.mouseMoved(100, 100);
    frame();
    EXPECT_EQ(0, menu.selectedEntry);
    EXPECT_EQ(0, playRuns + exitRuns) << "moving chooses nothing";
}

// While the column slides in, a press counts where the entries are drawn.
TEST_F(MenuPointerTest, WhileSlidingInAPressCountsWhereTheEntryIsDrawn) {
    ASSERT_EQ(TransitionOn, menu.state);
    int x = 0, y = 0;
    middleOf(0, x, y);
    ASSERT_LT(x, 640) << "still well left of its place";
    click(648 + 40, y);
    EXPECT_EQ(0, playRuns) << "where Play will be, not where it is";
    click(x, y);
    EXPECT_EQ(1, playRuns);
}

}  // namespace
