// What there is to chase after a level: the level-complete panel's Next,
// Retry and Levels after a committed replay, the journey's end, the clock
// counted in play frames, medals against par, best times kept beside best
// scores with their runs, and splits against the ghost.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "SimApp.h"
#include "core/BestRuns.h"
#include "core/BestScores.h"
#include "core/Digest.h"
#include "core/LevelProgress.h"
#include "core/Medal.h"
#include "level/Journey.h"
#include "platform/ofUtils.h"
#include "screens/EndingScreen.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/LevelSelectScreen.h"
#include "screens/PlayerPauseScreen.h"
#include "screens/RunReplay.h"
#include "screens/TitleMenu.h"
#include "sprites/CollectSprite.h"
#include "sprites/IceCubeSprite.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;
namespace fs = std::filesystem;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(none)";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <typename Screen>
Screen* onStack(const ScreenManager& manager) {
    for (GameScreen* screen : manager.screens)
        if (auto* found = dynamic_cast<Screen*>(screen)) return found;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Medals and the clock's words.

TEST(MedalTest, ScoresAndTimesAgainstParGiveTheMedal) {
    struct Case {
        int score, frames;
        Par par;
        Medal medal;
    };
    const Case cases[] = {
        {0, 9000, {3900, 600}, Medal::bronze},       // finishing is bronze
        {2924, 9000, {3900, 600}, Medal::bronze},    // just under three quarters
        {2925, 9000, {3900, 600}, Medal::silver},    // three quarters
        {3899, 100, {3900, 600}, Medal::silver},     // fast is not enough without the score
        {3900, 601, {3900, 600}, Medal::gold},       // par score, a frame over par time
        {5000, 9000, {3900, 600}, Medal::gold},      // above par score, slow
        {3900, 600, {3900, 600}, Medal::aboveGold},  // par score within par time
        {4200, 300, {3900, 600}, Medal::aboveGold},
        {3900, 100, {3900, 0}, Medal::gold},  // no par time: nothing above gold
        {0, 100, {0, 798}, Medal::bronze},    // a par score of 0 hands out nothing more
        {1000, 100, {0, 798}, Medal::bronze},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.medal, medalFor(c.score, c.frames, c.par))
            << c.score << " in " << c.frames << " against " << c.par.score << " in " << c.par.frames;
    EXPECT_EQ(1, medalStars(Medal::bronze));
    EXPECT_EQ(2, medalStars(Medal::silver));
    EXPECT_EQ(3, medalStars(Medal::gold));
    EXPECT_EQ(3, medalStars(Medal::aboveGold));
    EXPECT_EQ(Medal::none, medalOfRank(0));
    EXPECT_EQ(Medal::none, medalOfRank(5));
    EXPECT_EQ(Medal::aboveGold, medalOfRank(4));
}

TEST(PlayTimeTest, FramesReadAsMinutesSecondsAndHundredths) {
    const std::pair<int, const char*> clocks[] = {
        {0, "0:00.00"},    {1, "0:00.01"},    {59, "0:00.98"},          {60, "0:01.00"}, {591, "0:09.85"},
        {3599, "0:59.98"}, {3600, "1:00.00"}, {36000 + 90, "10:01.50"}, {-5, "0:00.00"}};
    for (const auto& [frames, text] : clocks) EXPECT_EQ(text, formatPlayTime(frames)) << frames;
    EXPECT_EQ("-1.50", formatSplit(510, 600)) << "ahead";
    EXPECT_EQ("+0.25", formatSplit(615, 600)) << "behind";
    EXPECT_EQ("-0.00", formatSplit(600, 600)) << "level is not behind";
    EXPECT_EQ("+1:05.00", formatSplit(600 + 3900, 600));
}

TEST(ParTest, LinesNameALevelAScoreAndATime) {
    std::string why;
    const Par par =
        parseParLines("# comment\n\nlevel1.xml 3900 591\nlevel2.xml 1900 633\n", "level2.xml", why);
    EXPECT_EQ(1900, par.score);
    EXPECT_EQ(633, par.frames);
    EXPECT_EQ("", why);
    for (const char* damaged : {"level1.xml 3900\n", "level1.xml -1 5\n", "level1.xml 3900 591 more\n",
                                "level1.xml many 591\n", "level1.xml 99999999999 1\n"}) {
        why.clear();
        const Par none = parseParLines(damaged, "level1.xml", why);
        EXPECT_EQ(0, none.score) << damaged;
        EXPECT_EQ(0, none.frames) << damaged;
        EXPECT_NE(std::string::npos, why.find("line 1")) << damaged;
    }
}

// Every journey level has its par in the shipped file, made from its par run
// (the autopilot's star search), so every one has a score to reach.
TEST(ParTest, TheShippedFileGivesEveryJourneyLevelAParTime) {
    const std::string previous = ofGetDataPathRoot();
    ofSetDataPathRoot(BRINMOOR_DATA_DIR);
    for (const JourneyLevel& level : journeyLevels()) {
        const Par par = journeyPar(level.file);
        EXPECT_GT(par.frames, 0) << level.file;
        EXPECT_GT(par.score, 0) << level.file;
    }
    ofSetDataPathRoot(previous);
}

// ---------------------------------------------------------------------------
// The committed replays, and what the panel offers after them.

class ShippedFlowTest : public testing::Test {
protected:
    void SetUp() override {
        previousRoot = ofGetDataPathRoot();
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
        TextureCache::reset();
        playerFolder = temp.path() + "player";
        ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    }
    void TearDown() override {
        app.reset();
        ofClearPrefetchedImages();
        TextureCache::reset();
        ofSoundSetPaused(false);
        ofSetDataPathRoot(previousRoot);
    }

    // The committed replay of journey level `n` (in `folder` under
    // tests/replays/: "par/" for its par run) without the press that
    // dismisses the panel, with `pause` frames of the player's pause from
    // `pauseAt` (P there and again `pause` frames later; the rest of the
    // run waits for it).
    std::vector<InputEvent> replay(int n, int pauseAt = 0, int pause = 0, const std::string& folder = "") {
        std::vector<InputEvent> events;
        ScriptError error;
        std::ifstream in(std::string(BRINMOOR_SOURCE_DIR) + "/tests/replays/" + folder + "level" +
                         std::to_string(n) + ".txt");
        EXPECT_TRUE(InputScript::parse(in, events, replayLevel, error)) << error.message;
        // The last press and its release dismiss the panel.
        events.resize(events.size() - 2);
        if (pause > 0) {
            for (InputEvent& e : events)
                // The level stands still from the frame after the P.
                if (e.frame > pauseAt) e.frame += pause;
            InputEvent p;
            p.kind = InputEvent::Kind::Key;
            p.code = 'p';
            InputEvent up = p;
            up.kind = InputEvent::Kind::KeyUp;
            p.frame = pauseAt;
            up.frame = pauseAt + 1;
            events.push_back(p);
            events.push_back(up);
            p.frame = pauseAt + pause;
            up.frame = pauseAt + pause + 1;
            events.push_back(p);
            events.push_back(up);
        }
        return events;
    }

    // Plays from the title menu, as the replays do, until the panel is up,
    // counting the frames the level itself ran: the game's own level on
    // top, out of its opening.
    void playToThePanel(std::vector<InputEvent> events) {
        app = std::make_unique<Sim::SimApp>(std::move(events));
        testing::internal::CaptureStdout();
        app->game.files.scores.useFolder(playerFolder);
        testing::internal::GetCapturedStdout();
        app->level = replayLevel;
        window.begin(app.get());
        for (int frame = 0; frame < 30000 && (app->reached & Sim::LevelCompleted) == 0; ++frame) {
            const GameplayScreen* level = app->gameplay();
            const bool running = level != nullptr && app->game.screenManager.isOnTop(*level);
            window.runFrame();
            if (running && app->gameplay() != nullptr && !app->gameplay()->world.introRunning) {
                ranFrames += 1;
                ranAt.push_back(app->frameNumber);
            }
        }
        ASSERT_NE(0u, app->reached & Sim::LevelCompleted);
        panel = onStack<LevelCompleteScreen>(app->game.screenManager);
        ASSERT_NE(nullptr, panel);
    }
    void run(int count) {
        for (int i = 0; i < count; ++i) window.runFrame();
    }
    void pressKey(int key) {
        app->keyPressed(key);
        run(1);
        app->keyReleased(key);
        run(1);
    }
    void click(int x, int y) {
        app->mousePressed(x, y, 0);
        run(1);
        app->mouseReleased(x, y, 0);
        run(1);
    }

    testdata::TempDataDir temp;
    std::string previousRoot;
    ofAppHeadlessWindow window;
    std::unique_ptr<Sim::SimApp> app;
    LevelCompleteScreen* panel = nullptr;
    std::string playerFolder;
    int ranFrames = 0;
    std::vector<int> ranAt;  // the frames counted in ranFrames
    std::string replayLevel;
};

// The clock counts the frames the level ran: the replay's time is its play
// frames over 60, the same with a pause in the middle of it, and the panel
// and the player's folder say that time.
TEST_F(ShippedFlowTest, TheClockCountsPlayFramesAndNotThePause) {
    playToThePanel(replay(1));
    const int frames = panel->frames;
    EXPECT_EQ(ranFrames, frames) << "the frames the level ran, the opening and the hints' held frames not";
    EXPECT_EQ(3900, panel->score);
    EXPECT_EQ(std::to_string(frames) + "\n", contents(app->game.files.scores.timeFileFor("Snowdrift")));
    app.reset();

    // The same run with the player's pause of five seconds in its play.
    playerFolder = temp.path() + "player2";
    int pauseAt = 0;
    for (std::size_t i = ranAt.size() / 2; i + 2 < ranAt.size() && pauseAt == 0; ++i)
        if (ranAt[i + 1] == ranAt[i] + 1 && ranAt[i + 2] == ranAt[i] + 2) pauseAt = ranAt[i + 1];
    ASSERT_GT(pauseAt, 0);
    ranFrames = 0;
    playToThePanel(replay(1, pauseAt, 300));
    EXPECT_EQ(frames, panel->frames) << "the paused frames do not count";
    EXPECT_EQ(3900, panel->score) << "the pause changed nothing in the run";
    EXPECT_EQ(ranFrames, panel->frames);
}

TEST_F(ShippedFlowTest, NextIsChosenAtFirstAndStartsTheNextLevelWithItsCard) {
    playToThePanel(replay(1, 0, 0, "par/"));
    EXPECT_EQ(0, panel->selected);
    EXPECT_EQ("Next level", panel->entryName(0));
    EXPECT_EQ(Medal::aboveGold, panel->medal) << "the par run earns par";
    pressKey(gameflow::enterKey);
    GameplayScreen* level = app->gameplay();
    ASSERT_NE(nullptr, level);
    EXPECT_EQ("level2.xml", level->levelData.fileName);
    EXPECT_EQ(nullptr, onStack<LevelCompleteScreen>(app->game.screenManager));
    EXPECT_EQ(GameplayScreen::Opening::card, level->opening);
    EXPECT_TRUE(level->world.introRunning) << "the card before play";
    EXPECT_TRUE(app->game.files.progress.isFinished("Snowdrift"));
}

TEST_F(ShippedFlowTest, RetryStartsTheSameLevelStraightIntoPlay) {
    playToThePanel(replay(2));
    const std::string file = app->gameplay()->levelData.fileName;
    click(480, LevelCompleteScreen::rowTop(1) + LevelCompleteScreen::rowHeight / 2);
    GameplayScreen* level = app->gameplay();
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(file, level->levelData.fileName);
    EXPECT_EQ(nullptr, onStack<LevelCompleteScreen>(app->game.screenManager));
    EXPECT_FALSE(level->world.introRunning);
    EXPECT_EQ(0, level->world.snowflake.score);
    EXPECT_LE(level->playFrames, 2) << "the clock starts again";
    EXPECT_FALSE(app->game.input.clickPending) << "the press that chose Retry is no push";
}

TEST_F(ShippedFlowTest, LevelsOpensTheLevelSelectWithTheNextLevelWaiting) {
    playToThePanel(replay(1, 0, 0, "par/"));
    pressKey('s');
    pressKey('s');
    EXPECT_EQ(2, panel->selected);
    pressKey(gameflow::enterKey);
    EXPECT_EQ(nullptr, app->gameplay());
    LevelSelectScreen* levels = onStack<LevelSelectScreen>(app->game.screenManager);
    ASSERT_NE(nullptr, levels);
    EXPECT_EQ(1, levels->selected);
    ASSERT_FALSE(levels->rows.empty());
    EXPECT_EQ(Medal::aboveGold, levels->rows[0].medal);
    EXPECT_EQ(std::optional<int>(journeyPar("level1.xml").frames), levels->rows[0].bestTime);
}

// The replays' own last press, off the rows, still goes back as it always did.
TEST_F(ShippedFlowTest, APressOffTheRowsGoesBackToTheTitleMenuAsBefore) {
    playToThePanel(replay(1));
    click(480, 320);
    EXPECT_EQ(nullptr, app->gameplay());
    EXPECT_NE(nullptr, onStack<MenuScreen>(app->game.screenManager));
}

TEST_F(ShippedFlowTest, TheLastLevelsNextLeadsToTheEndingThenTheLevelSelect) {
    playToThePanel(replay(5));
    EXPECT_EQ(LevelCompleteScreen::lastNextName, panel->entryName(0));
    pressKey(gameflow::enterKey);
    EndingScreen* ending = onStack<EndingScreen>(app->game.screenManager);
    ASSERT_NE(nullptr, ending);
    EXPECT_EQ(nullptr, app->gameplay());
    pressKey(' ');
    EXPECT_NE(nullptr, onStack<EndingScreen>(app->game.screenManager)) << "a moment to read it first";
    run(EndingScreen::readFrames);
    pressKey(' ');
    EXPECT_EQ(nullptr, onStack<EndingScreen>(app->game.screenManager));
    LevelSelectScreen* levels = onStack<LevelSelectScreen>(app->game.screenManager);
    ASSERT_NE(nullptr, levels);
    EXPECT_EQ(4, levels->selected) << "the level just finished";
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Best times and their runs on the small test level, and splits.

class ChaseFlowTest : public gameflow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        folder = usePlayerFolder();
    }

    // Straight into play on the test level, as a Retry would.
    void playAgain() {
        app.game.screenManager.clearAll();
        ASSERT_TRUE(playLevelNow(app.game, "level1.xml", GameplayScreen::Opening::none));
        run(2);
        ASSERT_FALSE(world().introRunning);
    }
    // Reaches the pole now; the panel's play frames.
    int finish() {
        placeOver(*findObstacle<NorthPoleSprite>());
        run(2);
        const int frames = game().levelCompleteScreen.frames;
        EXPECT_NE(nullptr, onStack<LevelCompleteScreen>(app.game.screenManager));
        return frames;
    }
    std::unique_ptr<Script> keptRun(const std::string& name) const {
        std::string why;
        std::unique_ptr<Script> kept = BestRuns::readRun(contents(folder + "/" + name), why);
        EXPECT_NE(nullptr, kept) << name << ": " << why;
        return kept;
    }
    std::string digest() const { return fileDigest(data.file("Levels/level1.xml")); }

    std::string folder;
};

TEST_F(ChaseFlowTest, AFasterLowerScoringFinishKeepsBothBestsAndBothRuns) {
    testing::internal::CaptureStdout();
    startPlaying();
    run(30);
    placeOver(*findObstacle<CollectSprite>());
    run(2);
    ASSERT_EQ(100, world().snowflake.score);
    run(60);
    const int slow = finish();
    click(480, 320);
    EXPECT_EQ("100\n", contents(folder + "/Test.best"));
    EXPECT_EQ(std::to_string(slow) + "\n", contents(folder + "/Test.time"));
    EXPECT_EQ(static_cast<int>(Medal::bronze), std::stoi(contents(folder + "/Test.medal")));

    playAgain();
    run(3);
    const int fast = finish();
    ASSERT_LT(fast, slow);
    EXPECT_EQ(0, game().levelCompleteScreen.score);
    EXPECT_TRUE(game().levelCompleteScreen.newBestTime);
    EXPECT_FALSE(game().levelCompleteScreen.newBest);
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Score 0   Best 100"));
    EXPECT_NE(texts.end(),
              std::find(texts.begin(), texts.end(), "Time " + formatPlayTime(fast) + "   New best!"));
    click(480, 320);
    testing::internal::GetCapturedStdout();

    EXPECT_EQ("100\n", contents(folder + "/Test.best")) << "the best score stands";
    EXPECT_EQ(std::to_string(fast) + "\n", contents(folder + "/Test.time")) << "the best time is the new one";
    const std::unique_ptr<Script> scoreRun = keptRun("Test.run");
    const std::unique_ptr<Script> timeRun = keptRun("Test.fastest.run");
    ASSERT_TRUE(scoreRun && timeRun);
    EXPECT_EQ(static_cast<std::size_t>(slow), scoreRun->path.size())
        << "the best score's run is the slow one";
    EXPECT_EQ(static_cast<std::size_t>(fast), timeRun->path.size())
        << "a frame of path for each of the clock";

    // G goes from the best score's ghost to the best time's, to none, and back.
    app.game.files.runs.reset();
    playAgain();
    ASSERT_TRUE(game().ghost.hasPath());
    ASSERT_TRUE(game().fastestGhost.hasPath());
    EXPECT_EQ(&game().ghost, game().shownGhost());
    const std::pair<const Ghost*, const char*> cycle[] = {
        {&game().fastestGhost, "fastest\n"}, {nullptr, "hidden\n"}, {&game().ghost, "shown\n"}};
    for (const auto& [ghost, saved] : cycle) {
        pressKey('g');
        EXPECT_EQ(ghost, game().shownGhost()) << saved;
        EXPECT_EQ(saved, contents(folder + "/ghost"));
        const std::vector<std::string> shown = drawnTexts();
        const bool signed_ = std::find(shown.begin(), shown.end(), "Ghost: best time") != shown.end();
        EXPECT_EQ(ghost == &game().fastestGhost, signed_) << saved;
    }
}

// A damaged times file costs the best time alone, in one line: the score's
// file is read and kept as ever, and the next time replaces the damaged one.
TEST_F(ChaseFlowTest, ADamagedTimesFileCostsOnlyItself) {
    fs::create_directories(folder);
    std::ofstream(folder + "/Test.best") << "300\n";
    std::ofstream(folder + "/Test.time") << "not a time\n";
    testing::internal::CaptureStdout();
    startPlaying();
    run(3);
    const int frames = finish();
    const std::string said = testing::internal::GetCapturedStdout();
    int timeLines = 0;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Best times:", 0) == 0) {
            timeLines += 1;
            EXPECT_NE(std::string::npos, line.find("Test.time does not hold a time")) << line;
        }
    EXPECT_EQ(1, timeLines) << said;
    EXPECT_EQ(std::optional<int>(300), game().levelCompleteScreen.best) << "the score's best was read";
    EXPECT_FALSE(game().levelCompleteScreen.newBest);
    EXPECT_TRUE(game().levelCompleteScreen.newBestTime);
    EXPECT_EQ("300\n", contents(folder + "/Test.best"));
    EXPECT_EQ(std::to_string(frames) + "\n", contents(folder + "/Test.time"));
}

// Touching the ice cube splits against the frame the ghost's run first met
// it: ahead with a minus, behind with a plus, in words as well as colour,
// for two seconds.
TEST_F(ChaseFlowTest, AnIceCubeSplitsAgainstTheGhostsTimeThere) {
    window.begin(&app);
    run(1);
    for (const int ghostAtCube : {150, 5}) {
        SCOPED_TRACE(ghostAtCube);
        app.game.screenManager.clearAll();
        app.game.screenManager.applyChanges();
        app.game.files.runs.reset();
        std::string text = "level level1.xml\ndigest " + digest() + "\nversion 1.0.0\n2 key 13\n";
        for (int i = 0; i < 200; ++i) {
            const bool atCube = i + 1 >= ghostAtCube && i + 1 < ghostAtCube + 3;
            text += std::to_string(LevelWorld::introFrames + 1 + i) + " at " +
                    (atCube ? "405 905" : "300 100") + "\n";
        }
        fs::create_directories(folder);
        std::ofstream(folder + "/Test.run", std::ios::binary) << text;
        testing::internal::CaptureStdout();
        playAgain();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(game().ghost.hasPath());
        run(20);
        placeOver(*findObstacle<IceCubeSprite>());
        run(1);
        const int at = game().playFrames;
        ASSERT_GT(game().splitFrames, 0) << "a split shows";
        const bool ahead = at <= ghostAtCube;
        EXPECT_EQ(ahead, game().splitAhead);
        EXPECT_EQ(formatSplit(at, ghostAtCube), game().splitText);
        EXPECT_EQ(ahead ? '-' : '+', game().splitText.at(0));
        run(1);
        const std::vector<std::string> shown = drawnTexts();
        EXPECT_NE(shown.end(),
                  std::find(shown.begin(), shown.end(), game().splitText + (ahead ? " ahead" : " behind")));
        run(GameplayScreen::splitShown);
        EXPECT_EQ(0, game().splitFrames) << "gone after two seconds";
        const std::vector<std::string> later = drawnTexts();
        EXPECT_EQ(later.end(),
                  std::find(later.begin(), later.end(), game().splitText + (ahead ? " ahead" : " behind")));
    }
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The journey: the five levels in a row on one clock, kept and watched back.

class JourneyTest : public ChaseFlowTest {
protected:
    void SetUp() override {
        ChaseFlowTest::SetUp();
        // Five small levels, every one finished already.
        const std::string first = contents(data.file("Levels/level1.xml"));
        const char* const titles[] = {"Third", "Fourth", "Fifth"};
        for (int i = 0; i < 3; ++i) {
            std::string level = first;
            level.replace(level.find("<TITLE>Test</TITLE>"), 19,
                          std::string("<TITLE>") + titles[i] + "</TITLE>");
            data.writeText("Levels/level" + std::to_string(i + 3) + ".xml", level);
            fs::copy(data.path() + "Levels/Test", data.path() + "Levels/" + titles[i]);
        }
        fs::create_directories(folder);
        std::ofstream(folder + "/progress") << "Test\nSecond\nThird\nFourth\nFifth\n";
        app.game.files.progress.reset();
        window.begin(&app);
        run(1);
    }
    void openLevels() {
        while (app.game.menu.selectedEntry != 1) pressKey('s');
        pressKey(gameflow::enterKey);
        run(2);
        ASSERT_NE(nullptr, onStack<LevelSelectScreen>(app.game.screenManager));
    }
    GameplayScreen& level() { return app.game.menu.levels.gameplay; }
    // Through the level's card, `frames` of play, then onto the pole.
    int playLevel(int frames) {
        for (int i = 0; i <= GameplayScreen::cardFrames && level().world.introRunning; ++i) run(1);
        EXPECT_FALSE(level().world.introRunning);
        run(frames);
        NorthPoleSprite* pole = nullptr;
        for (auto& sprite : level().world.obstacles)
            if (auto* found = dynamic_cast<NorthPoleSprite*>(sprite.get())) pole = found;
        EXPECT_NE(nullptr, pole);
        if (pole == nullptr) return 0;
        level().world.snowflake.body->position =
            Vector(pole->x + pole->width / 2 - 10, pole->y + pole->height / 2 - 10, 1);
        level().world.snowflake.body->momentum = Vector(0, 0, 0);
        level().world.snowflake.body->velocity = Vector(0, 0, 0);
        run(2);
        EXPECT_NE(nullptr, onStack<LevelCompleteScreen>(app.game.screenManager));
        return level().levelCompleteScreen.frames;
    }
};

TEST_F(JourneyTest, FiveLevelsInARowOnOneClockKeptAndWatchedBack) {
    openLevels();
    pressKey('j');
    ASSERT_EQ(&level(), onStack<GameplayScreen>(app.game.screenManager));
    ASSERT_TRUE(level().inJourney());
    EXPECT_EQ("level1.xml", level().levelData.fileName);

    std::vector<int> expected;
    int clock = 0;
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        if (n == 1) {
            // A try given up on the way still counts on the journey's clock.
            for (int i = 0; i <= GameplayScreen::cardFrames && level().world.introRunning; ++i) run(1);
            run(40);
            const int givenUp = level().playFrames;
            pressKey('r');
            // The frame R is pressed in runs too, then the level starts again.
            clock += givenUp + 1;
            EXPECT_EQ(clock, app.game.menu.levels.journey.spentFrames);
            ASSERT_TRUE(level().inJourney()) << "R stays in the journey";
        }
        clock += playLevel(10 + 5 * n);
        expected.push_back(clock);
        const JourneyRun* journey = level().levelCompleteScreen.journey();
        ASSERT_NE(nullptr, journey);
        EXPECT_EQ(expected, journey->splits);
        const std::string line = "Journey " + formatPlayTime(clock) + " (" + std::to_string(n + 1) + " of 5)";
        const std::vector<std::string> texts = drawnTexts();
        EXPECT_NE(texts.end(), std::find_if(texts.begin(), texts.end(),
                                            [&](const std::string& t) { return t.rfind(line, 0) == 0; }))
            << line;
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Journey " + formatPlayTime(clock)))
            << "the clock beside the score is the journey's";
        pressKey(gameflow::enterKey);
    }
    EXPECT_NE(nullptr, onStack<EndingScreen>(app.game.screenManager)) << "the journey's end";
    std::string kept;
    for (const int split : expected) kept += std::to_string(split) + "\n";
    EXPECT_EQ(kept, contents(folder + "/journey"));
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(fs::exists(folder + "/journey-" + std::to_string(n) + ".run")) << n;

    // The level select shows the best journey and plays its runs in order.
    run(EndingScreen::readFrames);
    pressKey(' ');
    run(2);
    LevelSelectScreen* levels = onStack<LevelSelectScreen>(app.game.screenManager);
    ASSERT_NE(nullptr, levels);
    EXPECT_EQ(std::optional<int>(clock), levels->bestJourney);
    pressKey('v');
    ASSERT_TRUE(app.game.replay.isWatching());
    EXPECT_EQ("level1.xml", app.game.replay.level.levelData.fileName);
    // The runs were brought to the pole by hand here, so the watched level is too.
    GameplayScreen& watched = app.game.replay.level;
    for (int i = 0; i <= GameplayScreen::cardFrames && watched.world.introRunning; ++i) run(1);
    for (auto& sprite : watched.world.obstacles)
        if (auto* pole = dynamic_cast<NorthPoleSprite*>(sprite.get()))
            watched.world.snowflake.body->position =
                Vector(pole->x + pole->width / 2 - 10, pole->y + pole->height / 2 - 10, 1);
    for (int i = 0; i < RunReplay::endFrames + 10 && app.game.replay.level.levelData.fileName == "level1.xml";
         ++i)
        run(1);
    EXPECT_TRUE(app.game.replay.isWatching());
    EXPECT_EQ("level2.xml", app.game.replay.level.levelData.fileName) << "the next level's run follows";
    EXPECT_EQ("your best journey, 2 of 5", app.game.replay.level.watchedRun);
    pressKey(' ');
    run(2);
    EXPECT_FALSE(app.game.replay.isWatching()) << "a key stops the whole journey";
    EXPECT_NE(nullptr, onStack<LevelSelectScreen>(app.game.screenManager));
}

TEST_F(JourneyTest, LeavingForTheLevelsGivesTheJourneyUpAndAnUnfinishedLevelLocksIt) {
    testing::internal::CaptureStdout();
    openLevels();
    pressKey('j');
    playLevel(5);
    pressKey('l');
    EXPECT_FALSE(app.game.menu.levels.journey.active);
    EXPECT_EQ("(none)", contents(folder + "/journey"));
    testing::internal::GetCapturedStdout();

    fs::remove(folder + "/progress");
    app.game.files.progress.reset();
    app.game.screenManager.clearAll();
    app.game.screenManager.addScreen(app.game.menu);
    run(2);
    openLevels();
    pressKey('j');
    EXPECT_EQ(nullptr, onStack<GameplayScreen>(app.game.screenManager));
    EXPECT_EQ("Finish every level to set out on the journey", app.game.menu.levels.notice);
}

// Splits that do not go on from one another are no journey: the file costs
// the best journey alone.
TEST(JourneyRecordTest, DamagedSplitsAreNoJourney) {
    std::string why;
    EXPECT_EQ((std::vector<int>{10, 25, 40}), JourneyRecord::parseSplits("10\n25\n40\n", why));
    for (const char* damaged : {"", "10\n5\n", "10\nten\n", "0\n", "-4\n", "10\n\n20\n", "99999999999\n"}) {
        why.clear();
        EXPECT_TRUE(JourneyRecord::parseSplits(damaged, why).empty()) << damaged;
        EXPECT_FALSE(why.empty()) << damaged;
    }
}

}  // namespace
