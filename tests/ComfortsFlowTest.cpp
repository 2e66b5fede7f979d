// The player's comforts in the whole game, headless: the pause, the mute
// key, the restart key, best scores on the overlays and presses on a
// letterboxed window.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "TestData.h"
#include "core/BestScores.h"
#include "platform/ofBaseApp.h"
#include "platform/ofSoundPlayer.h"
#include "screens/PlayerPauseScreen.h"
#include "screens/TitleMenu.h"
#include "sprites/CollectSprite.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;

namespace {

// What a frozen world must keep: where everything is and how it moves. (The
// frames since the intro began are kept for the intro's test; in play they
// go on counting, as under a hint.)
struct WorldState {
    Vector position, momentum, velocity;
    int x = 0, y = 0, cameraX = 0, cameraY = 0, score = 0, introElapsed = 0;
    std::size_t obstacles = 0;

    bool operator==(const WorldState& o) const {
        auto same = [](const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        return same(position, o.position) && same(momentum, o.momentum) && same(velocity, o.velocity) &&
               x == o.x && y == o.y && cameraX == o.cameraX && cameraY == o.cameraY && score == o.score &&
               obstacles == o.obstacles;
    }
    bool operator!=(const WorldState& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const WorldState& s) {
    return out << "at (" << s.position.x << ", " << s.position.y << ") momentum (" << s.momentum.x << ", "
               << s.momentum.y << ") score " << s.score << " intro " << s.introElapsed;
}

class ComfortsTest : public gameflow::GameFlowTest {
protected:
    WorldState state() {
        LevelWorld& w = world();
        return {body().position,   body().momentum,   body().velocity,
                w.snowflake.x,     w.snowflake.y,     w.camera.x,
                w.camera.y,        w.snowflake.score, frame() - w.introStartFrame,
                w.obstacles.size()};
    }

    // The texts the last frame drew, in order.
    static bool shows(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // An intro tune long enough to be caught playing (any format the mixer
    // reads does, whatever the file is called).
    void writeIntroMusic() { testdata::writeWav(data.file("Audio/intro.mp3"), 30); }

    // Plays until the pole, after taking the star when asked to.
    void finishLevel(bool takeStar) {
        startPlaying();
        if (takeStar) {
            placeOver(*findObstacle<CollectSprite>());
            run(2);
        }
        placeOver(*findObstacle<NorthPoleSprite>());
        run(1);
        ASSERT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());
    }
};

// Esc and P both pause and both go on; the world under the pause stands
// still and takes up exactly where it stopped.
TEST_F(ComfortsTest, EscOrPPausesTheLevelWhichStandsStillAndGoesOnUnchanged) {
    for (const int key : {OF_KEY_ESC, static_cast<int>('p'), static_cast<int>('P')}) {
        SCOPED_TRACE(key);
        if (window.getFramesRun() == 0) startPlaying();
        run(3);
        const WorldState before = state();
        pressKey(key);
        ASSERT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
        const WorldState paused = state();
        run(60);
        EXPECT_EQ(paused, state()) << "nothing moves under the pause";
        EXPECT_NE(before, paused) << "the frame the key came in still ran";
        EXPECT_TRUE(shows(drawnTexts(), PlayerPauseScreen::text));

        pressKey(key);
        EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
        EXPECT_EQ(paused, state()) << "the frame that closes the pause is still covered";
        EXPECT_FALSE(app.game.input.clickPending) << "going on by key gives no push";
        run(1);
        EXPECT_NE(paused.position.y, body().position.y) << "the level runs again";
    }
}

// The intro's pictures and music stop together and go on together.
TEST_F(ComfortsTest, PausingTheIntroHoldsItsMusicAndItsPictures) {
    writeIntroMusic();
    window.begin(&app);
    run(1);
    pressKey(gameflow::enterKey);
    run(300);
    ASSERT_TRUE(world().introRunning);
    ASSERT_TRUE(world().introMusic.getIsPlaying());
    pressKey('p');
    const int elapsed = state().introElapsed;
    const std::vector<std::string> slide = drawnTextures();
    EXPECT_TRUE(world().introMusic.getIsPaused());
    run(LevelWorld::introFrames);
    EXPECT_TRUE(world().introRunning) << "paused frames do not count for the intro";
    EXPECT_EQ(elapsed, state().introElapsed);
    EXPECT_TRUE(world().introMusic.getIsPaused());

    pressKey('p');
    EXPECT_FALSE(world().introMusic.getIsPaused());
    EXPECT_TRUE(world().introMusic.getIsPlaying());
    run(LevelWorld::introFrames - elapsed - 2);
    EXPECT_TRUE(world().introRunning);
    run(1);
    EXPECT_FALSE(world().introRunning) << "the intro ran its full length around the pause";
}

// Esc on the title menu does nothing: "Exit" is there for leaving. Under a
// hint or the goal's overlay the keys are that overlay's business, but for
// R, which restarts the level from a hint as from play.
TEST_F(ComfortsTest, ThePauseKeysOnlyActWhileTheLevelIsOnTop) {
    window.begin(&app);
    run(1);
    pressKey(OF_KEY_ESC);
    pressKey('p');
    pressKey('r');
    run(2);
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
    EXPECT_EQ(0, app.game.menu.selectedEntry);
    EXPECT_EQ(0, plays("Audio//menu-nav.mp3") + plays("Audio//menu-select.mp3"));

    pressKey(gameflow::enterKey);
    run(LevelWorld::introFrames + 1);
    body().position = Vector(1250, 100, 1);  // into the first hint zone
    body().momentum = Vector(0, 0, 0);
    run(1);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
    const GameScreen* hint = app.game.screenManager.screens.back();
    pressKey(OF_KEY_ESC);
    EXPECT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
    EXPECT_EQ(hint, app.game.screenManager.screens.back()) << "still the hint, not a second pause";
    // R restarts from a hint as from play: the hint goes with the level.
    pressKey('r');
    run(1);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
    EXPECT_LE(app.game.menu.gameplay.playFrames, 1) << "the level starts again, straight into play";
    EXPECT_FALSE(world().introRunning) << "no story after R";
    EXPECT_TRUE(world().triggerZones[0].armed) << "and its first hint waits again";
}

// M silences every sound, the ones playing and the ones to come, from any
// screen, and gives them back.
TEST_F(ComfortsTest, MMutesAndUnmutesEverySoundOnAnyScreen) {
    writeIntroMusic();
    window.begin(&app);
    run(1);
    pressKey('m');
    EXPECT_TRUE(ofSoundGetMuted()) << "on the title menu";
    pressKey(gameflow::enterKey);
    run(2);
    EXPECT_TRUE(world().introMusic.getIsPlaying()) << "muted sounds still run, silently";
    EXPECT_TRUE(ofSoundGetMuted()) << "the intro music started muted";
    pressKey('M');
    EXPECT_FALSE(ofSoundGetMuted());
    pressKey('m');
    EXPECT_TRUE(ofSoundGetMuted()) << "in the intro";
    // Let go after the last frame and pressed again: a second tap, held.
    app.keyPressed('m');
    run(5);
    EXPECT_FALSE(ofSoundGetMuted()) << "a held key switches once";
    app.keyReleased('m');
    pressKey('m');
    pressKey(OF_KEY_ESC);
    pressKey('m');
    EXPECT_FALSE(ofSoundGetMuted()) << "under the pause";
    EXPECT_TRUE(world().introMusic.getIsPaused()) << "unmuting does not end the pause";
}

// R builds the level again, as the level-complete click does: the old one
// freed (the sanitizer build checks), ids from 0, the intro from the start.
TEST_F(ComfortsTest, RRestartsTheLevelFromItsBeginning) {
    startPlaying();
    placeOver(*findObstacle<CollectSprite>());
    run(2);
    ASSERT_EQ(100, world().snowflake.score);
    ASSERT_EQ(3u, world().obstacles.size());
    run(20);

    pressKey('r');
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
    LevelWorld& w = world();
    EXPECT_EQ(0, w.snowflake.id);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i + 1, w.borders[i].id);
    EXPECT_EQ(0, w.snowflake.score);
    EXPECT_EQ(200, w.snowflake.x);
    EXPECT_EQ(100, w.snowflake.y);
    EXPECT_EQ(4u, w.obstacles.size()) << "the star is back";
    EXPECT_EQ(0, w.introStartFrame);
    EXPECT_FALSE(game().showScore);

    run(1);
    EXPECT_EQ(frame(), w.introStartFrame) << "the level starts with the next frame";
    EXPECT_FALSE(w.introRunning) << "R goes straight back into play, without the story";
    EXPECT_EQ(1, plays("Audio//intro.mp3"));

    // The restarted level plays to its end like a first one.
    placeOver(*findObstacle<NorthPoleSprite>());
    run(1);
    EXPECT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());
    click(480, 320);
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
}

// The frame the pole is reached, the level still has the input; R then must
// not free the overlay that has just opened over it.
TEST_F(ComfortsTest, RInTheFrameTheGoalIsReachedLeavesTheOverlayUp) {
    startPlaying();
    placeOver(*findObstacle<NorthPoleSprite>());
    app.keyPressed('r');
    run(1);
    app.keyReleased('r');
    run(2);
    EXPECT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());
    click(480, 320);
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
}

// The goal's overlay records the score and says how it stands; the menu
// shows how far the journey has come.
TEST_F(ComfortsTest, TheLevelCompleteOverlayAndTheMenuShowTheBestScore) {
    const std::string folder = data.path() + "home/brinmoor";
    testing::internal::CaptureStdout();
    app.game.files.scores.useFolder(folder);
    finishLevel(true);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, said.find("Test.best does not exist yet")) << said;
    run(1);
    std::vector<std::string> texts = drawnTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(shows(texts, "Score 100   New best!"));
    std::ifstream file(folder + "/Test.best");
    std::stringstream kept;
    kept << file.rdbuf();
    EXPECT_EQ("100\n", kept.str());

    click(480, 320);
    run(2);
    EXPECT_TRUE(shows(drawnTexts(), "Levels finished: 1 of 5    Medals: 1 bronze")) << "on the title menu";

    // A lower score the second time: the best stands, and is no news.
    ASSERT_TRUE(playLevelNow(app.game, "level1.xml"));
    run(LevelWorld::introFrames + 1);
    placeOver(*findObstacle<NorthPoleSprite>());
    run(2);
    texts = drawnTexts();
    EXPECT_TRUE(shows(texts, "Score 0   Best 100"));
    EXPECT_FALSE(shows(texts, "Score 0   New best!"));
}

// A window of another size shows the game letterboxed: presses land on the
// game pixel under them, presses on the bars are dropped, and a release
// over a bar still lets the button go.
TEST_F(ComfortsTest, PressesOnALetterboxedWindowAreMappedAndOnTheBarsDropped) {
    window.setWindowShape(1280, 800);  // picture 1200 by 800, bars 40 wide left and right
    window.mouseAt(2, 20, 400, true);
    window.mouseAt(3, 20, 400, false);
    window.mouseAt(4, 640, 400, true);
    window.mouseAt(5, 1270, 10, false);
    window.begin(&app);
    run(2);
    EXPECT_FALSE(app.game.input.clickPending) << "a press on the left bar";
    EXPECT_FALSE(app.game.input.mouseDown);
    run(2);
    EXPECT_TRUE(app.game.input.clickPending);
    EXPECT_EQ(480, app.game.input.mouseX) << "the window's centre is the game's";
    EXPECT_EQ(320, app.game.input.mouseY);
    EXPECT_TRUE(app.game.input.mouseDown);
    run(1);
    EXPECT_FALSE(app.game.input.mouseDown) << "released over the right bar";
}

// Only left, middle and right press: the wheel, sideways scrolling (a
// touchpad's swipe) and back and forward leave the snowflake alone.
TEST_F(ComfortsTest, OnlyTheThreeMainButtonsPress) {
    int frameOf = 2;
    for (const int button : {3, 4, 5, 6, 7, 8, -1}) {
        window.mouseAt(frameOf, 300, 300, true, button);
        window.mouseAt(frameOf + 1, 300, 300, false, button);
        frameOf += 2;
    }
    window.mouseAt(frameOf, 300, 300, true, 2);
    window.begin(&app);
    run(frameOf - 1);
    EXPECT_FALSE(app.game.input.clickPending);
    EXPECT_FALSE(app.game.input.mouseDown);
    run(1);
    EXPECT_TRUE(app.game.input.clickPending) << "the right button presses";
}

}  // namespace
