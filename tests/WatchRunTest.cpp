// Watching a recorded run in the game: the run plays as it was played, the
// player's own input only ends it, its end records nothing, and the
// level-select screen offers a level's best run.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "core/BestRuns.h"
#include "core/Digest.h"
#include "core/LevelProgress.h"
#include "core/RunRecorder.h"
#include "screens/LevelSelectScreen.h"
#include "screens/PlayerPauseScreen.h"
#include "screens/RunReplay.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;
namespace fs = std::filesystem;

namespace {

using gameflow::enterKey;

// Each test gets a player folder from the base fixture, and the run and progress stores are reset
// on both sides of it. A near-empty script from smallRun is enough to start watching, and
// reachThePole then forces the win that such a script would not bring about.
class WatchRunTest : public gameflow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        folder = usePlayerFolder();
        app.game.files.runs.reset();
        app.game.files.progress.reset();
    }
    void TearDown() override {
        // An ASSERT that fails returns from the test body at once, possibly in the middle of a
        // watched run. Leaving here, before the base class tears down, ends that run whichever way
        // the test went.
        if (app.game.replay.isWatching()) app.game.replay.leave(app.game.screenManager, app.game.input);
        GameFlowTest::TearDown();
        app.game.files.runs.reset();
        app.game.files.progress.reset();
    }

    Script smallRun() const {
        Script run;
        run.level = "level1.xml";
        // The digest is computed from the level file itself, so the script goes on matching when
        // that file is edited.
        run.digest = fileDigest(data.file("Levels/level1.xml"));
        run.events = {{1, InputEvent::Kind::KeyUp, enterKey, 0, 0}};
        return run;
    }
    // Wins the watched level without playing it: waits out the intro, puts the snowflake on the
    // pole and gives the game one frame to notice. The ASSERT leaves only this helper, not the
    // calling test, so the caller checks the stack afterwards.
    void reachThePole() {
        LevelWorld& watched = app.game.replay.level.world;
        // The bound keeps an intro that never ends from hanging the test; the ASSERT below then
        // reports it.
        for (int i = 0; i <= LevelWorld::introFrames && watched.introRunning; ++i) run(1);
        ASSERT_FALSE(watched.introRunning);
        for (auto& sprite : watched.obstacles)
            if (auto* pole = dynamic_cast<NorthPoleSprite*>(sprite.get()))
                watched.snowflake.body->position =
                    Vector(pole->x + pole->width / 2 - 10, pole->y + pole->height / 2 - 10, 1);
        // With any speed left over, the next frame could carry the snowflake off the pole again
        // before the win is seen.
        watched.snowflake.body->momentum = Vector(0, 0, 0);
        watched.snowflake.body->velocity = Vector(0, 0, 0);
        run(1);
    }
    // The stack, with the watched level by its own name.
    std::vector<std::string> watchedStack() {
        // The watched level is told by its address, since the menu has a gameplay screen of its
        // own that a type check could not tell apart.
        std::vector<std::string> names;
        for (GameScreen* s : app.game.screenManager.screens)
            names.push_back(s == &app.game.replay.level                        ? "watched"
                            : dynamic_cast<LevelCompleteScreen*>(s) != nullptr ? "level complete"
                            : s == &app.game.menu                              ? "menu"
                                                                               : "other");
        return names;
    }
    bool onStack(const GameScreen& screen) {
        const auto& s = app.game.screenManager.screens;
        return std::find(s.begin(), s.end(), &screen) != s.end();
    }

    std::string folder;
};

TEST_F(WatchRunTest, ARunPlaysAsItWasPlayedAndAKeyEndsIt) {
    // The snowflake after each frame of play, whichever way the frame came.
    std::map<int, Vector>* samples = nullptr;
    // The draw callback holds this pointer and `samples` by reference, so reassigning the two
    // later turns the same callback from the played level to the watched one.
    GameplayScreen* level = &game();
    window.onFrameDrawn = [&](int) {
        // Samples are keyed by play frame, not by drawn frame. Frames drawn while play stands
        // still overwrite one entry, so the length of a pause does not affect the comparison.
        if (samples != nullptr && level->playFrames > 0 && level->world.snowflake.body != nullptr)
            (*samples)[level->playFrames] = level->world.snowflake.body->position;
    };
    std::map<int, Vector> played, watched;
    samples = &played;
    startPlaying();
    for (int i = 0; i < 90; ++i) {
        // Clicks at i = 3, 18, 33, 48, 63 and 78, moving from (177, 488) up and right to (852,
        // 188), so the path depends on input given at many different frames.
        if (i % 15 == 3) click(150 + 9 * i, 500 - 4 * i);
        if (i == 40) pressKey('p');                                  // a pause and the click that ends it
        if (i == 45) click(480, PlayerPauseScreen::rowTop(0) + 10);  // on Resume
        run(1);
    }
    const Script recorded = app.game.recorder.finish();
    ASSERT_GE(recorded.events.size(), 12u);

    samples = &watched;
    app.game.replay.watch(app.game.screenManager, app.game.input, recorded, "level1.xml");
    // The loop below stops once as many frames are sampled as were played, or 30 level frames
    // after the last recorded event. A replay that stalls therefore fails the size check instead
    // of running on.
    level = &app.game.replay.level;
    while (level->levelFrames < recorded.events.back().frame + 30 && watched.size() < played.size()) run(1);
    samples = nullptr;
    ASSERT_TRUE(app.game.replay.level.watching);
    EXPECT_EQ(0, game().levelFrames) << "the menu's own level is not the one watched";
    ASSERT_EQ(played.size(), watched.size());
    ASSERT_GT(played.size(), 60u);
    for (const auto& [frame, position] : played) {
        // The comparison is exact, with no tolerance: a replay feeds the same inputs to the same
        // simulation, and even a tiny difference could grow over the following frames.
        EXPECT_EQ(position.x, watched[frame].x) << "play frame " << frame;
        EXPECT_EQ(position.y, watched[frame].y) << "play frame " << frame;
    }

    // Only the press is sent, with no release, so the zero expected in currentKeys below cannot
    // come from a key-up.
    app.keyPressed(enterKey);
    run(2);
    EXPECT_FALSE(app.game.replay.isWatching());
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
    EXPECT_EQ(0, app.game.input.currentKeys[enterKey]) << "the key that ended it goes no further";
    run(5);
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames()) << "so it starts no level";
}

// A watched run says so, what it is and how to stop it; play does not.
TEST_F(WatchRunTest, AWatchedRunIsLabelledAndPlayIsNot) {
    auto texts = [] {
        std::vector<std::string> found;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Text) found.push_back(r.text);
        return found;
    };
    auto shows = [&](const std::string& text) {
        // A text must match as a whole; a longer label that merely contains it does not count.
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    };
    const std::string stop = "Any key, click or tap stops";
    startPlaying();
    run(1);
    EXPECT_FALSE(shows(stop)) << "in play";

    app.game.replay.watch(app.game.screenManager, app.game.input, smallRun(), "level1.xml");
    run(1);
    EXPECT_TRUE(shows("Watching: Test - a run file"));
    EXPECT_TRUE(shows(stop));
    // The script's only event is at frame 1, so this also shows that the label outlasts the
    // recorded input and the intro.
    run(LevelWorld::introFrames + 1);
    EXPECT_TRUE(shows(stop)) << "all the way";
    app.game.replay.leave(app.game.screenManager, app.game.input);

    // The final argument marks a run started from the level-select screen. It selects the wording
    // here and, in the next test, the screen to go back to.
    app.game.replay.watch(app.game.screenManager, app.game.input, smallRun(), "level1.xml", true);
    run(1);
    EXPECT_TRUE(shows("Watching: Test - your best run")) << "the level select offers only best runs";
}

// The end shows a few seconds, records nothing, then the screen the run was
// started from comes back.
TEST_F(WatchRunTest, ItsEndRecordsNothingAndGoesBackWhereItCameFrom) {
    for (const bool toLevels : {false, true}) {
        SCOPED_TRACE(toLevels ? "from the level-select screen" : "from the command line");
        // Beginning again gives the second pass a fresh start, so a screen left by the first
        // cannot satisfy its stack checks.
        window.begin(&app);
        run(1);
        app.game.replay.watch(app.game.screenManager, app.game.input, smallRun(), "level1.xml", toLevels);
        reachThePole();
        ASSERT_EQ((std::vector<std::string>{"watched", "level complete"}), watchedStack());
        // The two steps bracket the end: still showing after endFrames - 2 frames, gone after
        // endFrames + 1. Were endFrames 100, that would be 98 and 101.
        run(RunReplay::endFrames - 2);
        EXPECT_TRUE(app.game.replay.isWatching()) << "the end is still showing";
        run(3);
        EXPECT_FALSE(app.game.replay.isWatching());
        // Just one of the two screens may be on the stack, so going back to the wrong one fails
        // both lines.
        EXPECT_EQ(toLevels, onStack(app.game.menu.levels));
        EXPECT_EQ(!toLevels, onStack(app.game.menu));
        EXPECT_FALSE(fs::exists(folder + "/Test.best"));
        EXPECT_FALSE(fs::exists(folder + "/Test.run"));
        EXPECT_FALSE(app.game.files.progress.isFinished("Test"));
    }
}

TEST_F(WatchRunTest, TheLevelSelectOffersTheBestRunOfALevelThatHasOne) {
    fs::create_directories(folder);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the game starts.
    std::ofstream(folder + "/Test.run") << InputScript::format(smallRun());
    window.begin(&app);
    run(1);
    while (app.game.menu.selectedEntry != 1) pressKey('s');
    // Whatever is printed while the screen opens is captured and dropped, to keep it out of the
    // test's output.
    testing::internal::CaptureStdout();
    pressKey(enterKey);
    run(2);
    testing::internal::GetCapturedStdout();
    LevelSelectScreen& levels = app.game.menu.levels;
    // An ASSERT, because the lines below index rows 0 and 1.
    ASSERT_GE(levels.rows.size(), 2u);
    EXPECT_TRUE(levels.rows[0].hasRun);
    EXPECT_FALSE(levels.rows[1].hasRun);

    // Its label is a place of its own in the row; the rest of the row plays.
    const int top = LevelSelectScreen::rowsTop;
    const int right = LevelSelectScreen::rowsLeft + LevelSelectScreen::rowsWidth;
    // Moving up by 55 or across to the left edge leaves the label, so it is bounded in both
    // directions.
    EXPECT_TRUE(LevelSelectScreen::isOnWatch(right - 60, top + 85));
    EXPECT_FALSE(LevelSelectScreen::isOnWatch(right - 60, top + 30));
    EXPECT_FALSE(LevelSelectScreen::isOnWatch(LevelSelectScreen::rowsLeft + 40, top + 85));

    click(right - 60, top + 85);
    run(1);
    EXPECT_TRUE(app.game.replay.isWatching());
    EXPECT_EQ((std::vector<std::string>{"watched"}), watchedStack());
    app.keyPressed('x');
    run(2);
    EXPECT_TRUE(onStack(levels)) << "back where the watching began";

    pressKey('b');
    run(1);
    EXPECT_TRUE(app.game.replay.isWatching()) << "B watches the selected row's run";
    // A click must end the watching just as a key does.
    app.mousePressed(10, 10, 0);
    app.mouseReleased(10, 10, 0);
    run(2);
    EXPECT_TRUE(onStack(levels));
    // Moves the selection to the second row, whose hasRun was false above, so B has nothing to
    // start.
    pressKey('s');
    pressKey('b');
    run(1);
    EXPECT_FALSE(app.game.replay.isWatching()) << "the second level has no run";
}

}  // namespace
