// The leaderboard client against the real brinmoor-server on the loopback
// address: the headless game (brinmoor-sim) wins the first level with its
// committed replay, the client sends the run, reads its rank and the top
// lists, and fetches the world best run, whose path a ghost would follow:
// the same positions, frame by frame, as the run the game recorded. Then the
// whole game does it as a player would: the replay to the level's end, the
// panel's "Send to leaderboard", the rank it shows, the level select's world
// top and "Race the world best", and the world best's ghost in play.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "GhostDraws.h"
#include "SimApp.h"
#include "TestData.h"
#include "core/BestRuns.h"
#include "core/InputScript.h"
#include "core/Leaderboard.h"
#include "core/LeaderboardLines.h"
#include "core/TextureCache.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofImagePrefetch.h"
#include "platform/ofRenderer.h"
#include "platform/ofSoundPlayer.h"
#include "platform/ofUtils.h"
#include "screens/Ghost.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/LevelSelectScreen.h"

using namespace Brinmoor;

#ifdef BRINMOOR_SERVER

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The server as a child process on a free port, stopped with the object.
class RealServer {
public:
    explicit RealServer(const std::string& folder) {
        int out[2];
        if (::pipe(out) != 0) return;
        child = ::fork();
        if (child == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            const std::string db = folder + "/board.sqlite";
            ::execl(BRINMOOR_SERVER, BRINMOOR_SERVER, "--port", "0", "--db", db.c_str(), "--data",
                    BRINMOOR_DATA_DIR, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // "brinmoor-server: listening on http://127.0.0.1:PORT, ..."
        FILE* said = ::fdopen(out[0], "r");
        char line[1024];
        while (said != nullptr && std::fgets(line, sizeof line, said) != nullptr) {
            const std::string text = line;
            const auto at = text.find("listening on http://");
            if (at == std::string::npos) continue;
            address = text.substr(at + 13, text.find(',', at) - at - 13);
            break;
        }
        // The rest of its log goes on into the pipe; a reader keeps it from filling.
        reader = std::thread([said] {
            char rest[1024];
            while (said != nullptr && std::fgets(rest, sizeof rest, said) != nullptr) {
            }
            if (said != nullptr) std::fclose(said);
        });
    }
    ~RealServer() {
        if (child > 0) {
            ::kill(child, SIGTERM);
            ::waitpid(child, nullptr, 0);
        }
        if (reader.joinable()) reader.join();
    }
    RealServer(const RealServer&) = delete;
    RealServer& operator=(const RealServer&) = delete;

    std::string address;  // empty when it did not start

private:
    pid_t child = -1;
    std::thread reader;
};

bool runFramesUntil(Leaderboard& board, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        board.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

TEST(LeaderboardServer, AWonLevelIsRankedAndItsWorldBestComesBackAsTheSameRun) {
    testdata::TempDataDir folder;
    // The headless game wins the level and keeps its run, as a player's game does.
    const std::string player = folder.path() + "player";
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + BRINMOOR_SIM + " --input " +
                                BRINMOOR_SOURCE_DIR + "/tests/replays/level1.txt --until level-complete" +
                                " --player-folder " + player + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string runText = contents(player + "/Snowdrift.run");
    std::string why;
    const std::unique_ptr<Script> recorded = BestRuns::readRun(runText, why);
    ASSERT_NE(recorded, nullptr) << why;

    for (const char* proxy :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(proxy);  // the test talks to 127.0.0.1 alone
    RealServer server(folder.path());
    ASSERT_FALSE(server.address.empty()) << "the server did not start";
    LeaderboardSettings settings;
    settings.server = server.address;
    settings.player = "Ada Lovelace";
    Leaderboard board;
    ASSERT_TRUE(board.configure(settings, player, [] { return ofMakeHttpClient(ofHttpLimits{}); }));

    ASSERT_TRUE(leaderboardOffer(board, *recorded).offered);
    sendToLeaderboard(board, "Snowdrift", *recorded);
    ASSERT_TRUE(runFramesUntil(board, [&] { return board.sent("Snowdrift").of > 0; }))
        << board.rankLine("Snowdrift");
    EXPECT_EQ(leaderboardOffer(board, *recorded).line, "1st of 1 on Snowdrift");
    EXPECT_EQ(board.sent("Snowdrift").entry.name, "Ada Lovelace");
    EXPECT_EQ(board.unsent(), 0U);

    worldTop(board, "Snowdrift");
    ASSERT_TRUE(runFramesUntil(board, [&] { return board.inFlight() == 0; }));
    const WorldTop top = worldTop(board, "Snowdrift");
    ASSERT_EQ(top.byScore.size(), 1U);
    EXPECT_EQ(top.byScore[0].rfind("1. Ada Lovelace  ", 0), 0U) << top.byScore[0];

    board.fetchWorldBest("Snowdrift");
    ASSERT_TRUE(runFramesUntil(board, [&] { return board.worldBestRun("Snowdrift") != nullptr; }));
    const std::unique_ptr<Script> best = BestRuns::readRun(*board.worldBestRun("Snowdrift"), why);
    ASSERT_NE(best, nullptr) << why;
    EXPECT_EQ(best->digest, recorded->digest);
    EXPECT_EQ(best->events, recorded->events);
    // The server's own replay went where the game's did: a ghost of the
    // world best follows the recorded positions.
    EXPECT_EQ(best->path, recorded->path);
}

// The whole game, headless, on the shipped content, as a player plays it.
class LeaderboardPlayTest : public testing::Test {
protected:
    void SetUp() override {
        previousRoot = ofGetDataPathRoot();
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
        TextureCache::reset();
        ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
        for (const char* proxy :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(proxy);
    }
    void TearDown() override {
        app.reset();
        ofClearPrefetchedImages();
        TextureCache::reset();
        ofSoundSetPaused(false);
        ofSetDataPathRoot(previousRoot);
    }
    void run(int count) {
        for (int i = 0; i < count; ++i) window.runFrame();
    }
    // Frames, each a millisecond at least so the network has its turn,
    // until `done` holds; false after two minutes.
    bool runUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            window.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A key or a press as the window delivers them: down before the next
    // frame, up before the one after.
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
    GameScreen* top() const {
        const auto& screens = app->game.screenManager.screens;
        return screens.empty() ? nullptr : screens.back();
    }
    static std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Text) texts.push_back(r.text);
        return texts;
    }

    testdata::TempDataDir folder;
    std::string previousRoot;
    ofAppHeadlessWindow window;
    std::unique_ptr<Sim::SimApp> app;
};

TEST_F(LeaderboardPlayTest, APlayerSendsTheWonRunFromThePanelSeesItsRankAndRacesTheWorldBest) {
    RealServer server(folder.path());
    ASSERT_FALSE(server.address.empty()) << "the server did not start";
    // The committed replay of the first level, from the title menu, without
    // the press that leaves the panel.
    std::vector<InputEvent> events;
    std::string level;
    ScriptError error;
    std::ifstream in(std::string(BRINMOOR_SOURCE_DIR) + "/tests/replays/level1.txt");
    ASSERT_TRUE(InputScript::parse(in, events, level, error)) << error.message;
    events.resize(events.size() - 2);
    app = std::make_unique<Sim::SimApp>(events);
    const std::string player = folder.path() + "player";
    // (Nothing here catches standard output: that flushes every stream,
    // and the server's log reader holds its own while it waits.)
    app->game.files.scores.useFolder(player);
    LeaderboardSettings settings;
    settings.server = server.address;
    settings.player = "Ada Lovelace";
    ASSERT_TRUE(
        app->game.leaderboard.configure(settings, player, [] { return ofMakeHttpClient(ofHttpLimits{}); }));

    window.begin(app.get());
    for (int frame = 0; frame < 30000 && (app->reached & Sim::LevelCompleted) == 0; ++frame)
        window.runFrame();
    ASSERT_NE(0u, app->reached & Sim::LevelCompleted);
    auto* panel = dynamic_cast<LevelCompleteScreen*>(top());
    ASSERT_NE(nullptr, panel);
    run(1);
    ASSERT_TRUE(panel->offer.offered);
    const std::vector<std::string> offered = drawnTexts();
    EXPECT_NE(offered.end(), std::find(offered.begin(), offered.end(), "Send to leaderboard"));

    // The row under Levels, clicked; the rank comes in its place.
    click(480, LevelCompleteScreen::rowTop(LevelCompleteScreen::boardRowIndex, true) +
                   LevelCompleteScreen::rowHeight / 2);
    ASSERT_TRUE(runUntil([&] { return panel->offer.line == "1st of 1 on Snowdrift"; })) << panel->offer.line;
    run(1);
    const std::vector<std::string> ranked = drawnTexts();
    EXPECT_NE(ranked.end(), std::find(ranked.begin(), ranked.end(), "1st of 1 on Snowdrift"));
    EXPECT_EQ(0U, app->game.leaderboard.unsent());
    const std::string sentRun = InputScript::format(panel->run);
    const int playFrames = panel->frames;

    // Levels: the world's top of Snowdrift is the run just sent.
    pressKey('l');
    LevelSelectScreen& levels = app->game.menu.levels;
    ASSERT_TRUE(runUntil([&] { return top() == &levels; }));
    // The next level waits selected; up to the one just won.
    for (int i = 0; i < 10 && levels.selected != 0; ++i) pressKey('w');
    ASSERT_EQ(0, levels.selected);
    ASSERT_TRUE(runUntil([&] { return levels.world.byScore.size() == 1 && levels.world.byTime.size() == 1; }))
        << levels.world.line;
    EXPECT_EQ(0U, levels.world.byScore[0].rfind("1. Ada Lovelace  ", 0)) << levels.world.byScore[0];
    ASSERT_EQ(1U, levels.world.byTime.size());
    EXPECT_EQ("1. Ada Lovelace  " + frameTime(playFrames), levels.world.byTime[0]);

    // Race the world best: the run comes back, as the server's replay recorded it.
    pressKey('r');
    ASSERT_TRUE(runUntil([&] { return app->game.leaderboard.worldBestRun("Snowdrift") != nullptr; }));
    std::string why;
    const std::unique_ptr<Script> best =
        BestRuns::readRun(*app->game.leaderboard.worldBestRun("Snowdrift"), why);
    ASSERT_NE(nullptr, best) << why;
    const std::unique_ptr<Script> mine = BestRuns::readRun(sentRun, why);
    ASSERT_NE(nullptr, mine) << why;
    EXPECT_EQ(mine->events, best->events);
    ASSERT_FALSE(best->path.empty());

    // In play, the world best's ghost follows the fetched run's path, frame
    // by frame, beside the player's own best run's ghost.
    pressKey(13);
    GameplayScreen& played = levels.gameplay;
    ASSERT_TRUE(runUntil([&] { return top() == &played && !played.world.introRunning; }));
    ASSERT_TRUE(played.worldGhost.hasPath());
    EXPECT_TRUE(played.ghost.hasPath()) << "the player's own best run is raced too";
    for (int i = 0; i < 240; ++i) {
        const int playFrame = played.playFrames;
        ASSERT_GE(playFrame, 1);
        ASSERT_LE(playFrame, static_cast<int>(best->path.size()));
        const PathPoint& at = best->path[static_cast<std::size_t>(playFrame - 1)];
        const std::vector<ofDrawRecord> ghost = drawnInTint(Ghost::worldTint);
        ASSERT_EQ(1U, ghost.size()) << "play frame " << playFrame;
        EXPECT_FLOAT_EQ(static_cast<float>(at.x - played.world.camera.x), ghost[0].x) << playFrame;
        EXPECT_FLOAT_EQ(static_cast<float>(at.y - played.world.camera.y), ghost[0].y) << playFrame;
        EXPECT_EQ(1U, drawnInTint(Ghost::ownTint).size()) << "both ghosts at once";
        run(1);
    }
}

#else

TEST(LeaderboardServer, AWonLevelIsRankedAndItsWorldBestComesBackAsTheSameRun) {
    GTEST_SKIP() << "this build has no brinmoor-server";
}

TEST(LeaderboardPlayTest, APlayerSendsTheWonRunFromThePanelSeesItsRankAndRacesTheWorldBest) {
    GTEST_SKIP() << "this build has no brinmoor-server";
}

#endif
