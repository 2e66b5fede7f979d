// The leaderboard client against the real brinmoor-server on the loopback
// address: the headless game (brinmoor-sim) wins the first level with its
// committed replay, the client sends the run, reads its rank and the top
// lists, and fetches the world best run, whose path a ghost would follow:
// the same positions, frame by frame, as the run the game recorded.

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

#include "TestData.h"
#include "core/BestRuns.h"
#include "core/Leaderboard.h"
#include "core/LeaderboardLines.h"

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

#else

TEST(LeaderboardServer, AWonLevelIsRankedAndItsWorldBestComesBackAsTheSameRun) {
    GTEST_SKIP() << "this build has no brinmoor-server";
}

#endif
