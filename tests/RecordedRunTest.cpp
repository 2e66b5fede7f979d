// Recorded runs: a win leaves the level's best run beside its best score,
// and that run replays to the same end; the ghost follows the best run's
// path, G hides it for good, and a run that no longer fits the level, or a
// damaged file, costs the ghost alone, in one line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "SimApp.h"
#include "core/BestRuns.h"
#include "core/Digest.h"
#include "core/GameVersion.h"
#include "core/LevelProgress.h"
#include "core/RunRecorder.h"
#include "level/Journey.h"
#include "platform/ofUtils.h"
#include "screens/PlayerPauseScreen.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;
namespace fs = std::filesystem;

namespace {

using Kind = InputEvent::Kind;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines that speak of runs and ghosts.
std::vector<std::string> runLines(const std::string& said) {
    std::vector<std::string> found;
    for (const std::string& line : linesOf(said))
        if (line.rfind("Best run:", 0) == 0 || line.rfind("Ghost:", 0) == 0) found.push_back(line);
    return found;
}

// The shipped first level won by its committed replay, then the run it left
// replayed by the simulator's application in a fresh game: the same score,
// the same level end, the same path frame by frame.
class ShippedRunTest : public testing::Test {
protected:
    void SetUp() override {
        previousRoot = ofGetDataPathRoot();
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
    }
    void TearDown() override {
        TextureCache::reset();
        ofSetDataPathRoot(previousRoot);
    }

    // Plays `events` in a game of its own, its player folder `folder`, until
    // the level completes; the final score.
    int playToTheEnd(std::vector<InputEvent> events, const std::string& level, const std::string& folder) {
        TextureCache::reset();
        ofAppHeadlessWindow window;
        ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
        Sim::SimApp app(std::move(events));
        app.game.files.scores.useFolder(folder);
        app.level = level;
        window.begin(&app);
        int score = -1;
        for (int frame = 0; frame < 20000 && (app.reached & Sim::LevelCompleted) == 0; ++frame) {
            window.runFrame();
            if (app.gameplay() != nullptr) score = app.gameplay()->world.snowflake.score;
        }
        EXPECT_NE(0u, app.reached & Sim::LevelCompleted);
        return score;
    }

    testdata::TempDataDir temp;  // only for its folder: the data root is the shipped one
    std::string previousRoot;
};

TEST_F(ShippedRunTest, AWinLeavesARunThatReplaysToTheSameScoreAndPath) {
    std::vector<InputEvent> replay;
    ScriptError error;
    std::ifstream in(std::string(BRINMOOR_SOURCE_DIR) + "/tests/replays/level1.txt");
    ASSERT_TRUE(InputScript::parse(in, replay, error)) << error.message;

    const std::string first = temp.path() + "first";
    testing::internal::CaptureStdout();
    const int score = playToTheEnd(replay, "", first);
    testing::internal::GetCapturedStdout();
    ASSERT_GT(score, 0);

    const std::string title = journeyTitle(journeyLevels()[0]);
    std::string why;
    const std::unique_ptr<Script> run = BestRuns::readRun(contents(first + "/" + title + ".run"), why);
    ASSERT_NE(nullptr, run) << why;
    EXPECT_EQ("level1.xml", run->level);
    EXPECT_EQ(fileDigest(ofToDataPath("Levels//level1.xml")), run->digest);
    EXPECT_EQ(gameVersion(), run->version);
    ASSERT_FALSE(run->path.empty());
    EXPECT_EQ(LevelWorld::introFrames + 1, run->path.front().frame) << "the path starts with play";

    const std::string second = temp.path() + "second";
    testing::internal::CaptureStdout();
    EXPECT_EQ(score, playToTheEnd(run->events, findLevelFile(run->level), second));
    testing::internal::GetCapturedStdout();
    why.clear();
    const std::unique_ptr<Script> again = BestRuns::readRun(contents(second + "/" + title + ".run"), why);
    ASSERT_NE(nullptr, again) << why;
    EXPECT_EQ(run->events, again->events);
    EXPECT_EQ(run->path, again->path);
}

// The recorder counts a run from the level's first update, holds what came
// just before it for that frame, and gives up a run that is never ended.
TEST(RunRecorderTest, CountsFromTheLevelsFirstFrameAndStartsAfreshOnARestart) {
    RunRecorder recorder;
    recorder.note({40, Kind::Key, 13, 0, 0});  // chose the level on the menu
    recorder.note({41, Kind::KeyUp, 13, 0, 0});
    recorder.start(41, "level2.xml", "0123456789abcdef");
    recorder.note({45, Kind::Press, 0, 300, 200});
    recorder.notePosition(45, 10, 20);
    recorder.note({46, Kind::FocusLost, 0, 0, 0});
    recorder.note({90, Kind::Key, 'r', 0, 0});
    // The restart: the level's first update again, one frame later.
    recorder.start(91, "level2.xml", "0123456789abcdef");
    recorder.note({93, Kind::KeyUp, 'r', 0, 0});
    recorder.notePosition(1300, 7, 8);
    const Script run = recorder.finish();
    EXPECT_EQ("level2.xml", run.level);
    EXPECT_EQ("0123456789abcdef", run.digest);
    EXPECT_EQ(gameVersion(), run.version);
    EXPECT_EQ((std::vector<InputEvent>{{3, Kind::KeyUp, 'r', 0, 0}}), run.events);
    EXPECT_EQ((std::vector<PathPoint>{{1210, 7, 8}}), run.path);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(recorder.finish().level.empty()) << "a run is given once";

    recorder.start(1, "level2.xml", "0123456789abcdef");
    recorder.notePosition(RunRecorder::longestRun + 1, 0, 0);
    EXPECT_FALSE(recorder.isRecording()) << "a run left running for hours is dropped";
}

// Making a run's room ready while the level loads changes nothing recorded:
// no empty positions in the room, and a run longer than it goes on growing.
TEST(RunRecorderTest, APreparedRunRecordsWhatAnUnpreparedOneDoes) {
    RunRecorder prepared, plain;
    prepared.prepare();
    for (RunRecorder* recorder : {&prepared, &plain}) {
        recorder->start(5, "level2.xml", "0123456789abcdef");
        for (int frame = 5; frame < 5 + static_cast<int>(RunRecorder::preparedPositions) + 10; frame += 2)
            recorder->notePosition(frame, frame % 960, frame / 960);
    }
    const Script a = prepared.finish(), b = plain.finish();
    ASSERT_EQ(RunRecorder::preparedPositions / 2 + 5, a.path.size());
    EXPECT_EQ((PathPoint{1, 5, 0}), a.path.front());
    EXPECT_EQ(b.path, a.path);
}

// The small test level, played by the whole game with a player folder.
class GhostTest : public gameflow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        folder = usePlayerFolder();
    }
    // The game as a new process would have it, with an empty player folder.
    void freshGame() {
        app.game.screenManager.clearAll();
        app.game.screenManager.applyChanges();
        TextureCache::reset();
        fs::remove_all(folder);
        testing::internal::CaptureStdout();
        app.game.files.reset();
        app.game.files.scores.useFolder(folder);
        testing::internal::GetCapturedStdout();
    }

    std::string digest() const { return fileDigest(data.file("Levels/level1.xml")); }
    // A best run of the test level whose path walks right from (300, 100).
    std::string runText(const std::string& runDigest) const {
        std::string text = "level level1.xml\ndigest " + runDigest + "\nversion 1.0.0\n2 key 13\n";
        for (int i = 0; i < 50; ++i)
            text += std::to_string(LevelWorld::introFrames + 1 + i) + " at " + std::to_string(300 + 4 * i) +
                    " 100\n";
        return text;
    }
    void writeRun(const std::string& text) const {
        fs::create_directories(folder);
        std::ofstream(folder + "/Test.run", std::ios::binary) << text;
    }
    // The draws in the last frame in the ghost's tint.
    static std::vector<ofDrawRecord> ghostDraws() {
        std::vector<ofDrawRecord> found;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Texture && r.color.r == Ghost::red &&
                r.color.g == Ghost::green && r.color.b == Ghost::blue)
                found.push_back(r);
        return found;
    }
    // Starts the level with the output caught; what it said.
    std::string startQuietly() {
        testing::internal::CaptureStdout();
        startPlaying();
        return testing::internal::GetCapturedStdout();
    }

    std::string folder;
};

TEST_F(GhostTest, FollowsTheBestRunFrameOfPlayByFrameTranslucentAndGHidesItForGood) {
    writeRun(runText(digest()));
    const std::string said = startQuietly();
    EXPECT_TRUE(runLines(said).empty()) << said;

    for (int step = 0; step < 3; ++step) {
        const int playFrame = game().playFrames;
        const std::vector<ofDrawRecord> drawn = ghostDraws();
        ASSERT_EQ(1u, drawn.size()) << "play frame " << playFrame;
        EXPECT_EQ(Ghost::alpha, drawn[0].color.a);
        EXPECT_FLOAT_EQ(static_cast<float>(300 + 4 * (playFrame - 1) - world().camera.x), drawn[0].x);
        EXPECT_FLOAT_EQ(static_cast<float>(100 - world().camera.y), drawn[0].y);
        EXPECT_FLOAT_EQ(static_cast<float>(world().snowflake.width), drawn[0].w);
        run(1);
    }

    pressKey('g');
    run(1);
    EXPECT_TRUE(ghostDraws().empty());
    EXPECT_EQ("hidden\n", contents(folder + "/ghost"));
    BestRuns another(app.game.files.scores);
    EXPECT_FALSE(another.ghostShown()) << "the choice outlives the game";

    pressKey('G');
    run(1);
    EXPECT_EQ(1u, ghostDraws().size());
    EXPECT_EQ("shown\n", contents(folder + "/ghost"));

    // Past the end of the best run's path the ghost is gone.
    run(60);
    EXPECT_TRUE(ghostDraws().empty());
}

// A ghost over the level changes nothing in it: the same taps give the same
// snowflake, frame by frame, with and without it.
TEST_F(GhostTest, TheLevelPlaysTheSameWithAndWithoutAGhost) {
    std::vector<Vector> positions[2];
    for (int withGhost = 0; withGhost < 2; ++withGhost) {
        if (withGhost == 1) {
            freshGame();
            writeRun(runText(digest()));
        }
        startQuietly();
        EXPECT_EQ(withGhost == 1, game().ghost.hasPath());
        for (int i = 0; i < 40; ++i) {
            if (i % 10 == 0) click(200 + 15 * i, 400 - 5 * i);
            run(1);
            positions[withGhost].push_back(body().position);
        }
    }
    for (std::size_t i = 0; i < positions[0].size(); ++i) {
        EXPECT_EQ(positions[0][i].x, positions[1][i].x) << i;
        EXPECT_EQ(positions[0][i].y, positions[1][i].y) << i;
    }
}

struct UnfitRun {
    const char* name;
    std::string text;  // "*" stands for a folder in the file's place
    const char* says;  // a piece of the one line
};

void PrintTo(const UnfitRun& c, std::ostream* out) {
    *out << c.name;
}

class UnfitRunTest : public GhostTest, public testing::WithParamInterface<UnfitRun> {};

TEST_P(UnfitRunTest, CostsTheGhostAloneInOneLine) {
    const UnfitRun& c = GetParam();
    if (c.text == "*")
        fs::create_directories(folder + "/Test.run");
    else
        writeRun(c.text == "digest" ? runText("00000000000000ff") : c.text);
    const std::string said = startQuietly();
    const std::vector<std::string> lines = runLines(said);
    ASSERT_EQ(1u, lines.size()) << said;
    EXPECT_NE(std::string::npos, lines[0].find(c.says)) << lines[0];
    EXPECT_FALSE(game().ghost.hasPath());
    run(5);
    EXPECT_TRUE(ghostDraws().empty());
    EXPECT_GT(game().playFrames, 5) << "the level goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnfitRunTest,
    testing::Values(UnfitRun{"level_changed", "digest", "the level file changed"},
                    UnfitRun{"not_a_script", "\x89PNG\r\n\x1a\n", "is damaged (line 1"},
                    UnfitRun{"cut_short", "level level1.xml\n1200 at 5\n", "is damaged (line 2"},
                    UnfitRun{"no_digest", "level level1.xml\n2 key 13\n", "names no level or no digest"},
                    UnfitRun{"folder", "*", "not a file"}),
    [](const testing::TestParamInfo<UnfitRun>& info) { return std::string(info.param.name); });

// Which run a finish keeps: a new best's, or the first to equal a best that
// has none (a best from before runs were kept); never a lesser one, and a
// tie never replaces a kept run.
TEST_F(GhostTest, AFinishKeepsItsRunOnlyAsTheBestOne) {
    const struct {
        const char* name;
        const char* best;  // the best score's file, or null
        bool runKept;      // a run is already kept
        bool keeps;
    } cases[] = {{"first finish", nullptr, false, true},
                 {"equals a best without a run", "0\n", false, true},
                 {"equals a best with a run", "0\n", true, false},
                 {"below the best", "500\n", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        if (c.best != nullptr) std::ofstream(folder + "/Test.best") << c.best;
        const std::string kept = runText(digest());
        if (c.runKept) writeRun(kept);
        startQuietly();
        testing::internal::CaptureStdout();
        placeOver(*findObstacle<NorthPoleSprite>());
        run(1);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());
        const std::string now = fs::exists(folder + "/Test.run") ? contents(folder + "/Test.run") : "";
        if (!c.keeps) {
            EXPECT_EQ(c.runKept ? kept : "", now);
            continue;
        }
        std::string why;
        const std::unique_ptr<Script> run = BestRuns::readRun(now, why);
        ASSERT_NE(nullptr, run) << why;
        EXPECT_EQ(digest(), run->digest);
        EXPECT_EQ(static_cast<std::size_t>(game().playFrames), run->path.size());
    }
}

// A tap on an on-screen button is its key to the game, and the run holds the
// key, never the tap: where no buttons show, a tap there would push the
// snowflake instead.
TEST_F(GhostTest, ARunHoldsAButtonsKeyNotItsTap) {
    startQuietly();
    app.buttons.touchScreen = true;
    app.buttons.keyboardUsed = false;  // the Enter that started the level
    const int pauseX = OnScreenButtons::gameWidth - OnScreenButtons::margin - 4 * OnScreenButtons::size -
                       3 * OnScreenButtons::gap + 10;
    click(pauseX, OnScreenButtons::margin + 10);
    run(1);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
    click(480, PlayerPauseScreen::rowTop(0) + 10);  // Resume
    run(2);
    testing::internal::CaptureStdout();
    placeOver(*findObstacle<NorthPoleSprite>());
    run(1);
    testing::internal::GetCapturedStdout();
    std::string why;
    const std::unique_ptr<Script> run = BestRuns::readRun(contents(folder + "/Test.run"), why);
    ASSERT_NE(nullptr, run) << why;
    std::vector<InputEvent> presses;
    int pauseKeys = 0;
    for (const InputEvent& e : run->events) {
        if (e.kind == Kind::Press) presses.push_back(e);
        if (e.kind == Kind::Key && e.code == 'p') ++pauseKeys;
    }
    EXPECT_EQ(1, pauseKeys);
    ASSERT_EQ(1u, presses.size()) << "only the click that went on";
    EXPECT_EQ(480, presses[0].x);
}

}  // namespace
