// A hint stops the level the first time only: seen again it shows as a
// banner over play. What the player has seen is kept in their folder; a run
// says which hints it showed as banners and replays the same by that alone.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "core/Digest.h"
#include "core/RunRecorder.h"
#include "core/SeenHints.h"
#include "screens/HintScreen.h"
#include "screens/RunReplay.h"
#include "screens/TitleMenu.h"

using namespace Brinmoor;
namespace fs = std::filesystem;

namespace {

template <typename Step>
std::string quietly(Step step) {
    testing::internal::CaptureStdout();
    step();
    return testing::internal::GetCapturedStdout();
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SeenHintsFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder = temp.path() + "player";
        quietly([&] { scores.useFolder(folder); });
    }
    testdata::TempDataDir temp;
    std::string folder;
    BestScores scores;
};

TEST_F(SeenHintsFileTest, ASeenHintIsKeptInThePlayersFolderByLevelAndNumber) {
    SeenHints hints(scores);
    EXPECT_EQ("", quietly([&] { EXPECT_FALSE(hints.isSeen("Snowdrift", 1)); })) << "no file yet is no news";
    quietly([&] {
        hints.markSeen("Snowdrift", 2);
        hints.markSeen("Duskwood", 1);
        hints.markSeen("Snowdrift", 2);
    });
    EXPECT_EQ("1 Duskwood\n2 Snowdrift\n", contents(folder + "/hints"));

    SeenHints nextSession(scores);
    EXPECT_TRUE(nextSession.isSeen("Snowdrift", 2));
    EXPECT_TRUE(nextSession.isSeen("Duskwood", 1));
    EXPECT_FALSE(nextSession.isSeen("Snowdrift", 1)) << "by number";
    EXPECT_FALSE(nextSession.isSeen("Moonmere", 2)) << "and by level";
}

// Whatever the file holds: one line, every hint stops the level again, and
// the next hint seen writes a sound file over it.
TEST_F(SeenHintsFileTest, ADamagedFileCostsTheSeenHintsOnlyInOneLine) {
    const std::string damaged[] = {"1 Snowdrift\njunk\n",
                                   "1 Snowdrift",
                                   "0 Snowdrift\n",
                                   "1000 Snowdrift\n",
                                   "1 \n",
                                   "1 ../x\n",
                                   "01 Snowdrift\n",
                                   std::string(70000, '1') + " A\n",
                                   std::string("1 Snow\0drift\n", 13)};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(testing::PrintToString(text));
        fs::create_directories(folder);
        std::ofstream(folder + "/hints", std::ios::binary) << text;
        SeenHints hints(scores);
        const std::string said = quietly([&] { EXPECT_FALSE(hints.isSeen("Snowdrift", 1)); });
        EXPECT_NE(std::string::npos, said.find("is damaged")) << said;
        quietly([&] { hints.markSeen("Moonmere", 3); });
        EXPECT_EQ("3 Moonmere\n", contents(folder + "/hints"));
    }
    fs::remove(folder + "/hints");
    fs::create_directories(folder + "/hints");
    SeenHints hints(scores);
    EXPECT_NE(std::string::npos,
              quietly([&] { EXPECT_FALSE(hints.isSeen("Snowdrift", 1)); }).find("not a file"));
}

TEST_F(SeenHintsFileTest, AScriptedGameFollowsItsScriptAndKeepsNothing) {
    quietly([&] { SeenHints(scores).markSeen("Snowdrift", 1); });
    SeenHints hints(scores);
    hints.followScript({2});
    EXPECT_FALSE(hints.isSeen("Snowdrift", 1)) << "the folder is not asked";
    EXPECT_TRUE(hints.isSeen("Snowdrift", 2));
    EXPECT_TRUE(hints.isSeen("Duskwood", 2)) << "in whatever level";
    hints.markSeen("Duskwood", 3);
    EXPECT_EQ("1 Snowdrift\n", contents(folder + "/hints"));
    hints.reset();
    EXPECT_TRUE(hints.isSeen("Snowdrift", 1)) << "a reset ends the script";
}

// The second level of the small test data, with one hint over its start:
// the first play frame enters it.
class HintBannerTest : public gameflow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        std::string level = contents(data.file("Levels/level2.xml"));
        level.insert(
            level.find("</LEVEL>"),
            "<HINT><TEXT>Tap to rise</TEXT><X>0</X><Y>0</Y><WIDTH>700</WIDTH><HEIGHT>600</HEIGHT></HINT>\n");
        data.writeText("Levels/level2.xml", level);
        folder = data.path() + "player";
        quietly([&] { app.game.files.scores.useFolder(folder); });
        app.game.files.progress.reset();
    }
    void TearDown() override {
        if (app.game.replay.isWatching()) app.game.replay.leave(app.game.screenManager, app.game.input);
        GameFlowTest::TearDown();
    }

    void playSecond() {
        ASSERT_TRUE(playLevelNow(app.game, "level2.xml", GameplayScreen::Opening::none));
        run(1);
    }
    bool hintStopsTheLevel() {
        for (GameScreen* screen : app.game.screenManager.screens)
            if (dynamic_cast<HintScreen*>(screen) != nullptr) return true;
        return false;
    }
    bool showsText(const std::string& text) {
        const std::vector<std::string> texts = drawnTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::string folder;
};

TEST_F(HintBannerTest, AHintStopsTheFirstTimeThenShowsAsABannerAndTheLevelPlaysOn) {
    window.begin(&app);
    run(1);
    playSecond();
    ASSERT_TRUE(hintStopsTheLevel()) << "the first time";
    EXPECT_EQ("1 Second\n", contents(folder + "/hints"));
    const int stoppedAt = game().playFrames;
    run(5);
    EXPECT_EQ(stoppedAt, game().playFrames) << "the level stands still under it";

    pressKey('r');
    run(1);
    EXPECT_FALSE(hintStopsTheLevel()) << "seen before, after a restart";
    EXPECT_EQ(1, game().hintBannersShown);
    run(1);
    EXPECT_TRUE(showsText("Click to rise")) << "in the player's words";
    const int playing = game().playFrames;
    const Vector before = body().position;
    run(30);
    EXPECT_EQ(playing + 30, game().playFrames) << "the level plays on under the banner";
    EXPECT_NE(before.x, body().position.x);
    run(GameplayScreen::hintBannerFrames);
    EXPECT_FALSE(showsText("Click to rise")) << "and the banner goes";

    // The next session reads it from the folder: a banner at once.
    app.game.screenManager.clearAll();
    run(1);
    app.game.files.progress.reset();
    playSecond();
    EXPECT_FALSE(hintStopsTheLevel());
    EXPECT_EQ((std::vector<int>{1}), app.game.recorder.finish().banners);
}

// Played with a banner, watched without the folder that made it one: the
// run says so, and the watched snowflake goes where the played one went.
TEST_F(HintBannerTest, ARunWithBannersReplaysToTheSameEnd) {
    std::map<int, Vector>* samples = nullptr;
    GameplayScreen* level = &game();
    window.onFrameDrawn = [&](int) {
        if (samples != nullptr && level->playFrames > 0 && level->world.snowflake.body != nullptr)
            (*samples)[level->playFrames] = level->world.snowflake.body->position;
    };
    window.begin(&app);
    run(1);
    quietly([&] { app.game.files.progress.hints.markSeen("Second", 1); });
    std::map<int, Vector> played, watched;
    samples = &played;
    playSecond();
    ASSERT_FALSE(hintStopsTheLevel());
    for (int i = 0; i < 90; ++i) {
        if (i % 12 == 2) click(300 + 5 * i, 450 - 3 * i);
        run(1);
    }
    const Script recorded = app.game.recorder.finish();
    ASSERT_EQ((std::vector<int>{1}), recorded.banners);
    Script reread;
    ScriptError error;
    ASSERT_TRUE(InputScript::parse(InputScript::format(recorded), reread, error)) << error.message;

    fs::remove(folder + "/hints");
    app.game.files.progress.reset();
    samples = &watched;
    app.game.replay.watch(app.game.screenManager, app.game.input, reread, "level2.xml");
    level = &app.game.replay.level;
    while (level->levelFrames < recorded.events.back().frame + 30 && watched.size() < played.size()) {
        run(1);
        ASSERT_FALSE(hintStopsTheLevel()) << "the run's banner is a banner when watched";
    }
    samples = nullptr;
    EXPECT_EQ(1, app.game.replay.level.hintBannersShown);
    EXPECT_FALSE(fs::exists(folder + "/hints")) << "watching marks nothing seen";
    ASSERT_EQ(played.size(), watched.size());
    for (const auto& [frame, position] : played) {
        EXPECT_EQ(position.x, watched[frame].x) << "play frame " << frame;
        EXPECT_EQ(position.y, watched[frame].y) << "play frame " << frame;
    }

    // The same run without its banners line stops at the hint, as every
    // run recorded before banners did.
    reread.banners.clear();
    app.game.replay.leave(app.game.screenManager, app.game.input);
    app.game.replay.watch(app.game.screenManager, app.game.input, reread, "level2.xml");
    run(3);
    EXPECT_TRUE(hintStopsTheLevel());
}

}  // namespace
