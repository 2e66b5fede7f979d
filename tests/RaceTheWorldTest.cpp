// The leaderboard on the game's screens, headless, against a small fake
// board on the loopback address: the level-complete panel's "Send to
// leaderboard" by every way a player takes a row, the rank or the reason
// in its place, the level select's world top three and "Race the world
// best", and the world best's ghost in play beside the player's own. With
// no server named, both screens are as they always were.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FakeHttpServer.h"
#include "GhostDraws.h"
#include "GameFlowFixture.h"
#include "core/Digest.h"
#include "core/InputScript.h"
#include "core/Leaderboard.h"
#include "platform/ofGamepad.h"
#include "screens/Ghost.h"
#include "screens/LevelSelectScreen.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;
using testnet::answer;
using testnet::FakeHttpServer;
using testnet::Request;

namespace fs = std::filesystem;

namespace {

using gameflow::enterKey;

std::string entryJson(long long id, long long rank, const std::string& name, long long score,
                      long long frames) {
    return R"({"id":)" + std::to_string(id) + R"(,"level":"Test","name":")" + name + R"(","score":)" +
           std::to_string(score) + R"(,"frames":)" + std::to_string(frames) + R"(,"rank":)" +
           std::to_string(rank) + "}";
}

// A world best run of the test level: its path walks down and right from
// (250, 60), one point a frame of play.
std::string worldRunText(const std::string& digest) {
    Script run;
    run.level = "level1.xml";
    run.digest = digest;
    run.version = "1.0.0";
    run.events = {{2, InputEvent::Kind::Key, enterKey, 0, 0}};
    for (int i = 1; i <= 400; ++i) run.path.push_back({2 + i, 250 + i, 60 + i / 2});
    return InputScript::format(run);
}

class RaceTest : public gameflow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        folder = usePlayerFolder();
        app.game.files.runs.reset();
        app.game.files.progress.reset();
        for (const char* proxy :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(proxy);  // the tests talk to 127.0.0.1 alone
    }
    void TearDown() override {
        app.game.leaderboard = Leaderboard();
        app.game.raceWorldBest = false;
        GameFlowTest::TearDown();
        app.game.files.runs.reset();
        app.game.files.progress.reset();
    }

    // The game's leaderboard on `server`, as --server and --player make it.
    void useBoard(const std::string& server) {
        LeaderboardSettings settings;
        settings.server = server;
        settings.player = "Ada";
        settings.retryFrames = 100000;  // a waiting run stays waiting while a test looks at it
        settings.limits.connectMilliseconds = 2000;
        settings.limits.totalMilliseconds = 5000;
        app.game.leaderboard = Leaderboard();
        const ofHttpLimits limits = settings.limits;
        ASSERT_TRUE(
            app.game.leaderboard.configure(settings, "", [limits] { return ofMakeHttpClient(limits); }));
    }
    // The board a test's fake answers: a submission is 12th of 340, the
    // top lists three each, the world best Quick's run (whose text is `worldRun`).
    FakeHttpServer::Handler goodBoard() {
        return [this](const Request& request) {
            if (request.method == "POST") return answer(201, entryJson(7, 12, "Ada", 10, 300));
            if (request.target == "/api/v1/levels") return answer(200, R"([{"title":"Test","runs":340}])");
            if (request.target == "/api/v1/levels/Test/top?by=score&limit=3")
                return answer(200, "[" + entryJson(42, 1, "Quick", 5000, 1800) + "," +
                                       entryJson(9, 2, "Bo", 4000, 1900) + "," +
                                       entryJson(7, 3, "Ada", 10, 300) + "]");
            if (request.target == "/api/v1/levels/Test/top?by=time&limit=3")
                return answer(200, "[" + entryJson(7, 1, "Ada", 10, 300) + "]");
            if (request.target == "/api/v1/levels/Test/top?by=score&limit=1")
                return answer(200, "[" + entryJson(42, 1, "Quick", 5000, 1800) + "]");
            if (request.target == "/api/v1/runs/42") return answer(200, worldRun, "text/plain");
            return answer(404, R"({"error":"no such thing"})");
        };
    }

    // Frames, each a millisecond at least so the client's worker gets its
    // turn, until `done` holds; false after a minute.
    bool runUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static int posts(const FakeHttpServer& server) {
        int count = 0;
        for (const Request& r : server.requests()) count += r.method == "POST" ? 1 : 0;
        return count;
    }
    static bool drew(const std::string& text) {
        const std::vector<std::string> texts = drawnTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Drawn whole, or broken into consecutive lines (each drawn on its shadow).
    static bool drewInLines(const std::string& text) {
        std::vector<std::string> texts;
        for (const std::string& t : drawnTexts())
            if (texts.empty() || texts.back() != t) texts.push_back(t);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::string joined = texts[i];
            for (std::size_t j = i + 1; joined.size() < text.size() && j < texts.size(); ++j)
                joined += " " + texts[j];
            if (joined == text) return true;
        }
        return false;
    }
    static bool drewTexture(const std::string& name) {
        const std::vector<std::string> names = drawnTextures();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    LevelCompleteScreen& panel() { return game().levelCompleteScreen; }
    // `frames` frames of play, then the North Pole: the panel is up.
    void reachThePole(int frames) {
        run(frames);
        placeOver(*findObstacle<NorthPoleSprite>());
        run(1);
        ASSERT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());
    }
    // The middle of a panel row with the leaderboard's row in the panel.
    static int rowMiddle(int row) {
        return LevelCompleteScreen::rowTop(row, true) + LevelCompleteScreen::rowHeight / 2;
    }
    void leanDown() {
        window.padStickAt(frame() + 1, 0, 0.9f);
        window.padStickAt(frame() + 2, 0, 0);
        run(2);
    }
    void padTap(ofPadButton button) {
        window.padAt(frame() + 1, button, true);
        window.padAt(frame() + 2, button, false);
        run(2);
    }

    LevelSelectScreen& levels() { return app.game.menu.levels; }
    void openLevels() {
        while (app.game.menu.selectedEntry != 1) pressKey('s');
        pressKey(enterKey);
        run(2);
        ASSERT_FALSE(app.game.screenManager.screens.empty());
        ASSERT_EQ(&levels(), app.game.screenManager.screens.back());
    }
    std::string digest() const { return fileDigest(data.file("Levels/level1.xml")); }

    std::string folder;
    std::string worldRun;
};

// Every way a row is taken sends the run, once: a click, the keys, the pad,
// a tap. Next stays the first choice; once sent, the row gives way to the
// rank and the keys go back to Next; a press on the rank leaves nothing.
TEST_F(RaceTest, TheLevelsEndSendsTheRunOnceByEveryWayAndShowsItsRank) {
    FakeHttpServer server(goodBoard());
    ASSERT_TRUE(server.listening());
    useBoard(server.url());
    startPlaying();
    const struct {
        const char* way;
        std::function<void()> send;
    } ways[] = {
        {"a click on the row", [&] { click(480, rowMiddle(3)); }},
        {"Down three times, then Enter",
         [&] {
             for (int i = 0; i < 3; ++i) pressKey('s');
             EXPECT_EQ(3, panel().selected);
             pressKey(enterKey);
         }},
        {"the pad's stick, then South",
         [&] {
             for (int i = 0; i < 3; ++i) leanDown();
             EXPECT_EQ(3, panel().selected);
             padTap(ofPadButton::South);
         }},
        {"a tap",
         [&] {
             window.setTouchScreen(true);
             app.mousePressed(480, rowMiddle(3), 0);
             app.mouseReleased(480, rowMiddle(3), 0);
             run(1);
         }},
    };
    int sent = 0;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        reachThePole(10 + 7 * sent);  // another run each time
        run(1);
        EXPECT_TRUE(panel().boardRow);
        EXPECT_TRUE(panel().offer.offered);
        EXPECT_EQ(0, panel().selected) << "Next is the first choice";
        EXPECT_TRUE(drew("Send to leaderboard"));
        EXPECT_TRUE(drewTexture("panel 560x598")) << "the panel grows by the row";

        w.send();
        sent += 1;
        ASSERT_TRUE(runUntil([&] { return panel().offer.line == "12th of 340 on Test"; }))
            << panel().offer.line;
        run(1);
        EXPECT_TRUE(drew("12th of 340 on Test"));
        EXPECT_FALSE(drew("Send to leaderboard"));
        EXPECT_EQ(0, panel().selected) << "the keys go back to Next";
        EXPECT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames()) << "sending stays";
        click(480, rowMiddle(3));
        EXPECT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames())
            << "a press on the rank is no way back";
        run(20);
        EXPECT_EQ(sent, posts(server)) << "sent once";
        std::string lastBody;
        for (const Request& r : server.requests())
            if (r.method == "POST") lastBody = r.body;
        EXPECT_EQ(InputScript::format(panel().run), lastBody) << "the run as its file";
        window.setTouchScreen(false);
        pressKey('r');  // Retry: a new run of the level
        run(2);
    }
    std::vector<std::string> bodies;
    for (const Request& r : server.requests())
        if (r.method == "POST") bodies.push_back(r.body);
    ASSERT_EQ(4u, bodies.size());
    for (std::size_t i = 1; i < bodies.size(); ++i) EXPECT_NE(bodies[i - 1], bodies[i]) << "four runs";
}

// A run the board refuses, or a board that does not answer: the line says
// which, in the rank's place, and the panel's choices go on as ever.
TEST_F(RaceTest, ARefusedOrUnsentRunIsOneLineOnThePanel) {
    const int closedPort = [] {
        FakeHttpServer probe([](const Request&) { return answer(200, ""); });
        return probe.port();
    }();
    FakeHttpServer refusing([](const Request& request) {
        if (request.method == "POST")
            return answer(422, R"({"error":"the run does not reach the level's end"})");
        return answer(404, R"({"error":"no such thing"})");
    });
    const struct {
        const char* what;
        std::string server;
        const char* line;
    } cases[] = {
        {"refused", refusing.url(),
         "The leaderboard refused the run: the run does not reach the level's end"},
        {"unreachable", "http://127.0.0.1:" + std::to_string(closedPort),
         "The leaderboard cannot be reached: the run is sent later"},
    };
    startPlaying();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useBoard(c.server);
        reachThePole(5);
        testing::internal::CaptureStdout();
        click(480, rowMiddle(3));
        const bool said = runUntil([&] { return panel().offer.line == c.line; });
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(said) << panel().offer.line;
        run(1);
        EXPECT_TRUE(drewInLines(c.line));
        EXPECT_EQ(1, std::count(out.begin(), out.end(), '\n')) << out;
        pressKey('r');
        run(2);
        EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames()) << "Retry works as ever";
    }
}

// The level select with a board: the selected level's world top three by
// score and by time beside the rows; "Race the world best" fetches the
// level's world best run, and in play its ghost follows that run's path in
// a warm tint beside the player's own ice-blue one. G hides both, and
// shows both again.
TEST_F(RaceTest, TheLevelSelectShowsTheWorldsBestAndRacesItsGhostBesideTheOwn) {
    worldRun = worldRunText(digest());
    FakeHttpServer server(goodBoard());
    useBoard(server.url());
    // The player's own best run: its path walks right from (300, 100).
    std::string own = "level level1.xml\ndigest " + digest() + "\nversion 1.0.0\n2 key 13\n";
    for (int i = 1; i <= 300; ++i) own += std::to_string(2 + i) + " at " + std::to_string(300 + i) + " 100\n";
    fs::create_directories(folder);
    std::ofstream(folder + "/Test.run", std::ios::binary) << own;

    window.begin(&app);
    run(1);
    openLevels();
    EXPECT_TRUE(levels().worldColumn);
    ASSERT_TRUE(
        runUntil([&] { return levels().world.byScore.size() == 3 && levels().world.byTime.size() == 1; }));
    run(1);
    EXPECT_TRUE(drew("World's best"));
    for (const char* line : {"1. Quick", "5000", "2. Bo", "4000", "3. Ada", "10", "0:05.00"})
        EXPECT_TRUE(drew(line)) << line;
    EXPECT_EQ(0, LevelSelectScreen::rowAt(LevelSelectScreen::boardRowsLeft + 10,
                                          LevelSelectScreen::rowsTop + 50, true));
    EXPECT_EQ(-1, LevelSelectScreen::rowAt(LevelSelectScreen::worldLeft + 10, LevelSelectScreen::rowsTop + 50,
                                           true))
        << "the column is no row";

    // Off at first; a press on it, and the run comes.
    EXPECT_FALSE(app.game.raceWorldBest);
    click(LevelSelectScreen::worldLeft + 40, LevelSelectScreen::raceTop + 20);
    EXPECT_TRUE(app.game.raceWorldBest);
    ASSERT_TRUE(runUntil([&] { return app.game.leaderboard.worldBestRun("Test") != nullptr; }));
    run(1);
    EXPECT_TRUE(drew("Racing Quick's 5000"));
    // R turns it off and on again, without asking twice.
    pressKey('r');
    EXPECT_FALSE(app.game.raceWorldBest);
    pressKey('r');
    EXPECT_TRUE(app.game.raceWorldBest);
    run(10);
    int fetched = 0;
    for (const Request& r : server.requests()) fetched += r.target == "/api/v1/runs/42" ? 1 : 0;
    EXPECT_EQ(1, fetched);

    pressKey(enterKey);
    GameplayScreen& level = levels().gameplay;
    for (int i = 0; i <= GameplayScreen::cardFrames + 2 && level.world.introRunning; ++i) run(1);
    ASSERT_FALSE(level.world.introRunning);
    ASSERT_TRUE(level.worldGhost.hasPath());
    ASSERT_TRUE(level.ghost.hasPath());
    for (int step = 0; step < 3; ++step) {
        const int playFrame = level.playFrames;
        const std::vector<ofDrawRecord> world = drawnInTint(Ghost::worldTint);
        const std::vector<ofDrawRecord> mine = drawnInTint(Ghost::ownTint);
        ASSERT_EQ(1u, world.size()) << "play frame " << playFrame;
        ASSERT_EQ(1u, mine.size()) << "both at once";
        EXPECT_FLOAT_EQ(static_cast<float>(250 + playFrame - level.world.camera.x), world[0].x);
        EXPECT_FLOAT_EQ(static_cast<float>(60 + playFrame / 2 - level.world.camera.y), world[0].y);
        EXPECT_FLOAT_EQ(static_cast<float>(300 + playFrame - level.world.camera.x), mine[0].x);
        EXPECT_EQ(Ghost::alpha, world[0].color.a);
        run(1);
    }
    EXPECT_TRUE(drew("Racing Quick"));

    pressKey('g');
    run(1);
    EXPECT_TRUE(drawnInTint(Ghost::worldTint).empty());
    EXPECT_TRUE(drawnInTint(Ghost::ownTint).empty());
    EXPECT_TRUE(drew("Ghost hidden"));
    pressKey('g');
    run(1);
    EXPECT_EQ(1u, drawnInTint(Ghost::worldTint).size());
    EXPECT_EQ(1u, drawnInTint(Ghost::ownTint).size());
}

// A world best that cannot be raced costs its ghost alone, in one line: a
// run of another version of the level file, and an answer that is no run.
TEST_F(RaceTest, AWorldBestThatCannotBeRacedIsOneLineAndNoGhost) {
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"another level file's run", worldRunText("00000000000000ff"),
         "cannot be raced: the level file changed"},
        {"not a run", "<html><body>Sign in to the wifi</body></html>",
         "the world best run of Test was not fetched"},
    };
    startPlaying();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        worldRun = c.text;
        FakeHttpServer server(goodBoard());
        useBoard(server.url());
        app.game.raceWorldBest = true;
        app.game.leaderboard.fetchWorldBest("Test");
        testing::internal::CaptureStdout();
        ASSERT_TRUE(
            runUntil([&] { return app.game.leaderboard.inFlight() == 0 && server.requests().size() >= 2; }));
        pressKey('r');  // the level again, now that the run has come
        run(30);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(game().worldGhost.hasPath());
        EXPECT_TRUE(drawnInTint(Ghost::worldTint).empty());
        // The test level has no pictures, which the restart says too.
        std::vector<std::string> lines;
        std::istringstream said(out);
        for (std::string line; std::getline(said, line);)
            if (line.find("world best") != std::string::npos) lines.push_back(line);
        ASSERT_EQ(1u, lines.size()) << out;
        EXPECT_NE(std::string::npos, lines[0].find(c.says)) << lines[0];
        EXPECT_GT(game().playFrames, 20) << "the level goes on";
    }
}

// No server: the panel has its three rows at their places and the level
// select its rows across the screen, nothing of the leaderboard drawn, and
// the keys that would reach it reach nothing.
TEST_F(RaceTest, WithoutAServerBothScreensAreAsTheyWere) {
    startPlaying();
    reachThePole(5);
    run(1);
    EXPECT_FALSE(panel().boardRow);
    EXPECT_TRUE(drewTexture("panel 560x540"));
    EXPECT_FALSE(drew("Send to leaderboard"));
    EXPECT_EQ(LevelCompleteScreen::firstRowTop, LevelCompleteScreen::rowTop(0));
    for (int i = 0; i < 3; ++i) pressKey('s');
    EXPECT_EQ(0, panel().selected) << "three rows: Down wraps round to Next";
    pressKey('l');
    for (int i = 0; i < 120 && app.game.screenManager.screens.back() != &levels(); ++i) run(1);
    ASSERT_EQ(&levels(), app.game.screenManager.screens.back()) << "Levels leads to the level select";
    run(1);
    EXPECT_FALSE(levels().worldColumn);
    EXPECT_FALSE(drew("World's best"));
    EXPECT_FALSE(drew("Race the world best"));
    pressKey('r');
    EXPECT_FALSE(app.game.raceWorldBest);
    EXPECT_EQ(0, app.game.leaderboard.requestsMade());
}

}  // namespace
