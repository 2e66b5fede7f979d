// The level-select screen in the whole game, headless: levels open one after
// another as they are finished, the keys, a press and Esc, and a level chosen
// here coming back here with the next one selected.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "core/BestRuns.h"
#include "core/LevelProgress.h"
#include "screens/LevelSelectScreen.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;

namespace {

using gameflow::enterKey;

constexpr int escKey = 27;

class LevelSelectTest : public gameflow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        app.game.files.progress.reset();
        window.begin(&app);
        run(1);
    }
    void TearDown() override {
        GameFlowTest::TearDown();
        app.game.files.progress.reset();
    }

    LevelSelectScreen& levels() { return app.game.menu.levels; }
    bool onTop(const GameScreen& screen) {
        return !app.game.screenManager.screens.empty() && app.game.screenManager.screens.back() == &screen;
    }
    // "Levels" from the title menu.
    void openLevels() {
        while (app.game.menu.selectedEntry != 1) pressKey('s');
        pressKey(enterKey);
        run(2);
        ASSERT_TRUE(onTop(levels()));
    }
    // A press in the middle of a row, held over a frame.
    void clickRow(int row) {
        click(LevelSelectScreen::rowsLeft + LevelSelectScreen::rowsWidth / 2,
              LevelSelectScreen::rowsTop + row * LevelSelectScreen::rowHeight +
                  LevelSelectScreen::rowHeight / 2);
    }
    void finishLevel(GameplayScreen& level) {
        for (int i = 0; i <= LevelWorld::introFrames && level.world.introRunning; ++i) run(1);
        ASSERT_FALSE(level.world.introRunning);
        NorthPoleSprite* pole = nullptr;
        for (auto& sprite : level.world.obstacles)
            if (auto* found = dynamic_cast<NorthPoleSprite*>(sprite.get())) pole = found;
        ASSERT_NE(nullptr, pole);
        level.world.snowflake.body->position =
            Vector(pole->x + pole->width / 2 - 10, pole->y + pole->height / 2 - 10, 1);
        level.world.snowflake.body->momentum = Vector(0, 0, 0);
        level.world.snowflake.body->velocity = Vector(0, 0, 0);
        run(1);
        click(480, 320);
    }
};

// The rows as read: the first open, each later one only once the one before
// it is finished; a file that is missing shows its name and stays closed to play.
TEST_F(LevelSelectTest, LevelsOpenOneAfterAnotherAsTheyAreFinished) {
    data.writeText("Levels/par", "# level, score, play frames\nlevel2.xml 1900 2400\nlevel3.xml nine 1\n");
    testing::internal::CaptureStdout();
    openLevels();
    testing::internal::GetCapturedStdout();
    const std::vector<LevelSelectScreen::Row>& rows = levels().rows;
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ("Test", rows[0].title);
    EXPECT_EQ("Second", rows[1].title);
    EXPECT_EQ("", rows[2].title);
    EXPECT_TRUE(rows[0].open);
    EXPECT_FALSE(rows[1].open);
    EXPECT_FALSE(rows[0].finished);
    EXPECT_EQ(1900, rows[1].par.score) << "par from the file beside the levels";
    EXPECT_EQ(2400, rows[1].par.frames);
    EXPECT_EQ(0, rows[0].par.score) << "a level the file does not name has none";
    EXPECT_EQ(0, rows[2].par.score) << "nor one whose line is damaged";

    // A locked level is refused with the keys and with a press alike, and
    // says what opens it, on its row and as the answer to the choice.
    pressKey('s');
    EXPECT_EQ(1, levels().selected);
    pressKey(enterKey);
    clickRow(1);
    run(2);
    EXPECT_TRUE(onTop(levels()));
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_EQ(2, std::count(texts.begin(), texts.end(), "Finish Test to open"))
        << "on the row and as the notice";
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Finish Second to open"));

    app.game.files.progress.markFinished("Test");
    pressKey(escKey);
    run(2);
    EXPECT_TRUE(onTop(app.game.menu)) << "Esc goes back to the title menu";
    testing::internal::CaptureStdout();
    openLevels();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(levels().rows[1].open);
    EXPECT_FALSE(levels().rows[2].open);
}

// Chosen here, a level comes back here when finished, counted as finished and
// with the next level selected; "Play" still goes back to the title menu.
TEST_F(LevelSelectTest, ALevelChosenHereComesBackHereWithTheNextSelected) {
    testing::internal::CaptureStdout();
    openLevels();
    clickRow(0);
    run(1);
    ASSERT_TRUE(onTop(levels().gameplay));
    EXPECT_EQ("level1.xml", levels().gameplay.levelData.fileName);
    finishLevel(levels().gameplay);
    run(2);
    EXPECT_TRUE(onTop(levels()));
    EXPECT_EQ(1, levels().selected);
    EXPECT_TRUE(levels().rows[0].finished);
    EXPECT_TRUE(levels().rows[1].open);
    EXPECT_TRUE(app.game.files.progress.isFinished("Test"));

    // The closing press is not a choice on the screen it uncovers.
    run(3);
    EXPECT_TRUE(onTop(levels()));
    pressKey(enterKey);
    run(1);
    ASSERT_TRUE(onTop(levels().gameplay));
    EXPECT_EQ("Second", levels().gameplay.levelData.title);
    EXPECT_TRUE(levels().gameplay.world.triggerZones.empty()) << "the tutorial is the first level's";
    finishLevel(levels().gameplay);
    run(2);
    EXPECT_TRUE(onTop(levels()));
    EXPECT_EQ(2, levels().selected);
    EXPECT_TRUE(app.game.files.progress.isFinished("Second"));

    // Every level there is finished: "Play" has no next level to go on to
    // and opens the level select, where the player picks one to play again.
    pressKey(escKey);
    run(2);
    pressKey('w');  // back to "Play"
    pressKey(enterKey);
    run(2);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(onTop(levels())) << "Play with the journey done";
}

// The pointer over a row selects it, as on the title menu, and the key line
// offers B only for a level with a run to watch.
TEST_F(LevelSelectTest, HoverSelectsARowAndWatchingIsOfferedOnlyWhereARunExists) {
    testing::internal::CaptureStdout();
    openLevels();
    testing::internal::GetCapturedStdout();
    const int rowMiddle = LevelSelectScreen::rowsTop + LevelSelectScreen::rowHeight / 2;
    app.mouseMoved(LevelSelectScreen::rowsLeft + 40, rowMiddle + 2 * LevelSelectScreen::rowHeight);
    run(1);
    EXPECT_EQ(2, levels().selected);
    app.mouseMoved(20, rowMiddle);  // beside the rows: no row under it
    run(1);
    EXPECT_EQ(2, levels().selected);
    EXPECT_TRUE(onTop(levels())) << "a move chooses nothing";
    EXPECT_EQ(std::string::npos, levels().helpLine().find("watch")) << "no level has a run yet";
    levels().rows[2].hasRun = true;
    EXPECT_NE(std::string::npos, levels().helpLine().find("B  watch best run"));
    levels().selected = 1;
    EXPECT_EQ(std::string::npos, levels().helpLine().find("watch")) << "the selected level has none";
}

// A level chosen here opens with its title card, not the story; a key ends
// the card at once, and the run it leaves says how it opened.
TEST_F(LevelSelectTest, ALevelChosenHereOpensWithItsCardAndAKeySkipsIt) {
    testing::internal::CaptureStdout();
    openLevels();
    testing::internal::GetCapturedStdout();
    pressKey(enterKey);
    run(2);
    ASSERT_TRUE(onTop(levels().gameplay));
    GameplayScreen& level = levels().gameplay;
    EXPECT_EQ(GameplayScreen::Opening::card, level.opening);
    EXPECT_TRUE(level.world.introRunning);
    EXPECT_EQ(0, plays("Audio//intro.mp3")) << "the story's music is the story's";
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Test")) << "the card names the level";
    pressKey(' ');
    run(1);
    EXPECT_FALSE(level.world.introRunning) << "a key ends the card";
    EXPECT_LT(level.levelFrames, GameplayScreen::cardFrames);
    finishLevel(level);
    const Script* kept = app.game.files.runs.best("Test");
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ("card", kept->opening);
}

// "Play" goes on with the journey: the first level not yet finished, and
// the title menu says how far the player has come in words.
TEST_F(LevelSelectTest, PlayContinuesWithTheFirstUnfinishedLevel) {
    EXPECT_EQ("level1.xml", app.game.menu.nextLevelFile());
    app.game.files.progress.markFinished("Test");
    EXPECT_EQ("level2.xml", app.game.menu.nextLevelFile());
    app.game.files.scores.record("Second", 300);
    app.game.screenManager.clearAll();
    app.game.screenManager.addScreen(app.game.menu);
    run(2);
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Levels finished: 1 of 5"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Best on Second: 300"));
    pressKey(enterKey);
    run(1);
    ASSERT_TRUE(onTop(game()));
    EXPECT_EQ("Second", game().levelData.title);
    EXPECT_TRUE(game().world.triggerZones.empty()) << "no tutorial hints in the second level";
}

}  // namespace
