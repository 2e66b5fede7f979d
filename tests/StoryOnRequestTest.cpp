// The story after the first Play: on request from the title menu (its
// button or T), and never in the way of a watched run.

#include <map>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "core/RunRecorder.h"
#include "screens/RunReplay.h"
#include "screens/StoryButton.h"

using namespace Brinmoor;

namespace {

using gameflow::enterKey;

class StoryOnRequestTest : public gameflow::GameFlowTest {
protected:
    void TearDown() override {
        if (app.game.replay.isWatching()) app.game.replay.leave(app.game.screenManager, app.game.input);
        GameFlowTest::TearDown();
    }
    void toTheActiveMenu() {
        window.begin(&app);
        for (int i = 0; i < 100 && app.game.menu.state != Active; ++i) run(1);
        ASSERT_EQ(Active, app.game.menu.state);
    }
    bool inTheStory() {
        const std::vector<std::string> names = stackNames();
        return std::find(names.begin(), names.end(), "gameplay") != names.end() && world().introRunning &&
               game().opening == GameplayScreen::Opening::story;
    }
};

// Once the journey has begun, Play opens with the level's card; the story
// is still there for the asking, by its key or its button, which says so.
TEST_F(StoryOnRequestTest, TheTitleMenuOffersTheStoryByItsButtonAndItsKey) {
    app.game.files.progress.markFinished("Test");
    toTheActiveMenu();
    ASSERT_TRUE(app.game.menu.journeyStarted);
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), StoryButton::keyLabel));

    pressKey('t');
    run(2);
    EXPECT_TRUE(inTheStory()) << "T";

    app.game.screenManager.clearAll();
    app.game.screenManager.addScreen(app.game.menu);
    for (int i = 0; i < 100 && app.game.menu.state != Active; ++i) run(1);
    click(StoryButton::left + 10, StoryButton::top + 10);
    run(2);
    EXPECT_TRUE(inTheStory()) << "a click on its button";

    app.game.screenManager.clearAll();
    app.game.screenManager.addScreen(app.game.menu);
    for (int i = 0; i < 100 && app.game.menu.state != Active; ++i) run(1);
    pressKey(enterKey);
    run(2);
    EXPECT_EQ(GameplayScreen::Opening::card, game().opening) << "while Play goes on with the card";
}

// A run recorded with the story, watched: the first frame drawn is the
// level in play, and the snowflake goes where it went.
TEST_F(StoryOnRequestTest, AWatchedRunRecordedWithTheStoryStartsAtTheLevel) {
    std::map<int, Vector>* samples = nullptr;
    GameplayScreen* level = &game();
    window.onFrameDrawn = [&](int) {
        if (samples != nullptr && level->playFrames > 0 && level->world.snowflake.body != nullptr)
            (*samples)[level->playFrames] = level->world.snowflake.body->position;
    };
    std::map<int, Vector> played, watched;
    samples = &played;
    startPlaying();  // the whole story, then play
    for (int i = 0; i < 60; ++i) {
        if (i % 15 == 4) click(200 + 7 * i, 480 - 3 * i);
        run(1);
    }
    const Script recorded = app.game.recorder.finish();
    ASSERT_TRUE(recorded.opening.empty()) << "recorded with the story";

    samples = &watched;
    app.game.replay.watch(app.game.screenManager, app.game.input, recorded, "level1.xml");
    level = &app.game.replay.level;
    run(1);
    EXPECT_FALSE(level->world.introRunning) << "one frame in, the story is behind it";
    const std::vector<std::string> pictures = drawnTextures();
    for (const char* slide : {"intro1.png", "intro2.png", "intro3b.png", "intro4.png"})
        EXPECT_EQ(pictures.end(), std::find(pictures.begin(), pictures.end(), slide)) << slide;
    while (watched.size() < played.size() && level->levelFrames < recorded.events.back().frame + 30) run(1);
    samples = nullptr;
    ASSERT_EQ(played.size(), watched.size());
    for (const auto& [frame, position] : played) {
        EXPECT_EQ(position.x, watched[frame].x) << "play frame " << frame;
        EXPECT_EQ(position.y, watched[frame].y) << "play frame " << frame;
    }
}

}  // namespace
