// The leaderboard client against a fake server on the loopback address: what
// it makes of good answers and of bad ones, the queue of unsent runs, and
// that it asks nothing of the network until a server is named.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FakeHttpServer.h"
#include "TestData.h"
#include "core/BestRuns.h"
#include "core/Leaderboard.h"
#include "core/LeaderboardLines.h"
#include "core/Translations.h"

using namespace Brinmoor;
using testnet::answer;
using testnet::FakeHttpServer;
using testnet::Reply;
using testnet::Request;

namespace {

const std::string runText =
    "level level1.xml\ndigest 0123456789abcdef\nversion 1.0.0\n2 key 13\n3 keyup 13\n1200 at 260 140\n";

std::string entryJson(long long id, long long rank, const std::string& name = "Ada") {
    return R"({"id":)" + std::to_string(id) + R"(,"level":"Snowdrift","name":")" + name +
           R"(","score":3900,"frames":1855,"rank":)" + std::to_string(rank) + "}";
}

const std::string levelsJson = R"([{"title":"Snowdrift","file":"level1.xml","digest":"x","runs":340}])";

// Short limits, so the slow cases end soon. A proxy set for the tester's
// own use would take the loopback requests elsewhere: the tests talk to
// 127.0.0.1 alone.
LeaderboardSettings quickSettings(const std::string& server, int retryFrames = 5) {
    for (const char* proxy :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(proxy);
    LeaderboardSettings settings;
    settings.server = server;
    settings.player = "Ada";
    settings.retryFrames = retryFrames;
    settings.limits.connectMilliseconds = 2000;
    settings.limits.totalMilliseconds = 1500;
    settings.limits.maxBody = 64 * 1024;
    return settings;
}

Leaderboard::ClientMaker realClient(const LeaderboardSettings& settings) {
    const ofHttpLimits limits = settings.limits;
    return [limits] { return ofMakeHttpClient(limits); };
}

// Runs frames until `done` holds; a frame takes a millisecond at least, so
// the worker gets its turn. Fails (rather than hangs) after a minute.
bool runFramesUntil(Leaderboard& board, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        board.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void runFrames(Leaderboard& board, int frames) {
    for (int i = 0; i < frames; ++i) {
        board.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int countLines(const std::string& text, const std::string& start) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

// A port nothing listens on: one the system just gave and took back.
int closedPort() {
    FakeHttpServer probe([](const Request&) { return answer(200, ""); });
    return probe.port();
}

// The server's side of a normal submission, with `post` for the POST.
FakeHttpServer::Handler boardWith(std::function<Reply()> post) {
    return [post](const Request& request) {
        if (request.method == "POST") return post();
        if (request.target == "/api/v1/levels") return answer(200, levelsJson);
        return answer(404, R"({"error":"no such thing"})");
    };
}

std::string deepNesting(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

}  // namespace

TEST(Leaderboard, AsksNothingOfTheNetworkUntilAServerIsNamed) {
    testdata::TempDataDir folder;
    int clientsMade = 0;
    Leaderboard board;
    // Never configured: what the game does without --server.
    board.send("Snowdrift", runText);
    board.readTop("Snowdrift", false);
    board.fetchWorldBest("Snowdrift");
    for (int i = 0; i < 100; ++i) board.update();
    EXPECT_FALSE(board.enabled());
    EXPECT_FALSE(board.clientMade());
    EXPECT_EQ(board.requestsMade(), 0);
    EXPECT_EQ(board.unsent(), 0U);
    EXPECT_EQ(board.rankLine("Snowdrift"), "");
    EXPECT_FALSE(std::filesystem::exists(folder.path() + Leaderboard::queueFile));

    // Named, the client is made with the first request and not before.
    FakeHttpServer server(boardWith([] { return answer(201, entryJson(7, 12)); }));
    ASSERT_TRUE(board.configure(quickSettings(server.url()), folder.path(), [&] {
        clientsMade += 1;
        return ofMakeHttpClient(ofHttpLimits{});
    }));
    for (int i = 0; i < 10; ++i) board.update();
    EXPECT_EQ(clientsMade, 0);
    EXPECT_TRUE(server.requests().empty());
    board.send("Snowdrift", runText);
    EXPECT_EQ(clientsMade, 1);

    // A copy of the game plays on alone: its leaderboard is off.
    Leaderboard copy(board);
    copy.send("Snowdrift", runText + "1 keyup 13\n");
    copy.readTop("Snowdrift", false);
    copy.update();
    EXPECT_FALSE(copy.enabled());
    EXPECT_EQ(copy.requestsMade(), 0);
    EXPECT_EQ(clientsMade, 1);
}

TEST(Leaderboard, RefusesServersAndNamesItCannotUseWithoutRepeatingThem) {
    struct Case {
        const char* server;
        const char* player;
        bool taken;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", "Ada", true},
        {"HTTPS://boards.example.org/brinmoor/", "Ada Lovelace", true},
        {"http://[::1]:9000", "Zoë", true},
        {"http://127.0.0.1", "", true},  // reads the boards, sends nothing
        {"ftp://127.0.0.1", "Ada", false},
        {"file:///etc/passwd", "Ada", false},
        {"127.0.0.1:8080", "Ada", false},
        {"http://", "Ada", false},
        {"http://:8080", "Ada", false},
        {"http://127.0.0.1:0", "Ada", false},
        {"http://127.0.0.1:99999", "Ada", false},
        {"http://host:80x", "Ada", false},
        {"http://player:s3cret@127.0.0.1", "Ada", false},
        {"http://127.0.0.1/?redirect=x", "Ada", false},
        {"http://127.0.0.1/#top", "Ada", false},
        {"http://127.0.0.1/a b", "Ada", false},
        {"http://127.0.0.1", "   ", false},
        {"http://127.0.0.1", "Ada\nBob", false},
        {"http://127.0.0.1", "Ada\x7f", false},
        {"http://127.0.0.1", "\xff\xfe", false},
        {"http://127.0.0.1", "\xc0\xa0", false},  // an overlong space
        {"http://127.0.0.1", "abcdefghijklmnopqrstuvwxyzabcdefg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " / " + c.player);
        Leaderboard board;
        LeaderboardSettings settings;
        settings.server = c.server;
        settings.player = c.player;
        testing::internal::CaptureStdout();
        const bool taken = board.configure(settings, "", [] { return ofMakeHttpClient(ofHttpLimits{}); });
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(board.enabled(), c.taken);
        EXPECT_EQ(countLines(said, "Leaderboard: "), c.taken ? 0 : 1) << said;
        EXPECT_EQ(said.find("s3cret"), std::string::npos) << said;
    }
    EXPECT_EQ(Leaderboard::ordinal(1), "1st");
    EXPECT_EQ(Leaderboard::ordinal(12), "12th");
    EXPECT_EQ(Leaderboard::ordinal(23), "23rd");
    EXPECT_EQ(Leaderboard::ordinal(111), "111th");
}

TEST(Leaderboard, ASentRunGetsItsRankAndTheBoardsSize) {
    testdata::TempDataDir folder;
    FakeHttpServer server(boardWith([] { return answer(201, entryJson(7, 12)); }));
    Leaderboard board;
    const LeaderboardSettings settings = quickSettings(server.url());
    ASSERT_TRUE(board.configure(settings, folder.path(), realClient(settings)));
    testing::internal::CaptureStdout();
    board.send("Snowdrift", runText);
    EXPECT_EQ(board.rankLine("Snowdrift"), "Sending to the leaderboard...");
    ASSERT_TRUE(runFramesUntil(board, [&] { return board.sent("Snowdrift").of != 0; }));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(board.rankLine("Snowdrift"), "12th of 340 on Snowdrift");
    EXPECT_EQ(board.sent("Snowdrift").entry.id, 7);
    EXPECT_EQ(board.unsent(), 0U);
    const std::vector<Request> seen = server.requests();
    ASSERT_GE(seen.size(), 1U);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/api/v1/runs?name=Ada");
    EXPECT_EQ(seen[0].body, runText);
    // The same run again: its rank is known, nothing more is sent.
    board.send("Snowdrift", runText);
    runFrames(board, 20);
    EXPECT_EQ(server.requests().size(), seen.size());
}

// Each bad answer to a submission: one line, the game goes on, and the run
// stays queued unless the server refused the run itself.
TEST(Leaderboard, BadAnswersToASubmissionAreOneLineAndKeepTheRun) {
    struct Case {
        const char* what;
        std::function<Reply()> post;
        Leaderboard::Sent::State state;
        const char* said;  // a part of the one line
    };
    std::string bigHead = "HTTP/1.1 201 Created\r\nContent-Length: 10000000000\r\nConnection: close\r\n\r\n";
    const std::vector<Case> cases = {
        {"the server refuses the run",
         [] { return answer(422, R"({"error":"the run does not reach the end"})"); },
         Leaderboard::Sent::State::refused, "the run does not reach the end"},
        {"a refusal without JSON", [] { return answer(400, "<html>Bad</html>", "text/html"); },
         Leaderboard::Sent::State::refused, "status 400"},
        {"garbage, not HTTP", [] { return Reply{std::string("\x01\x02garbage\x00\xff\r\n\r\n", 15)}; },
         Leaderboard::Sent::State::waiting, "cannot be used just now"},
        {"an HTML page",
         [] { return answer(200, "<html><body>Welcome to the hotel wifi</body></html>", "text/html"); },
         Leaderboard::Sent::State::waiting, "not a board's entry"},
        {"JSON of another shape", [] { return answer(201, R"({"id":"seven","rank":[1]})"); },
         Leaderboard::Sent::State::waiting, "not a board's entry"},
        {"JSON nested past reason", [] { return answer(201, deepNesting(30000)); },
         Leaderboard::Sent::State::waiting, "not a board's entry"},
        {"a huge body, announced", [bigHead] { return Reply{bigHead}; }, Leaderboard::Sent::State::waiting,
         "larger than 65536 bytes"},
        {"a huge body, streamed",
         [] {
             Reply r{"HTTP/1.1 201 Created\r\nConnection: close\r\n\r\n{\"id\":1,\"name\":\""};
             r.endless = true;
             return r;
         },
         Leaderboard::Sent::State::waiting, "larger than 65536 bytes"},
        {"a slow trickle",
         [] {
             Reply r{"HTTP/1.1 201 Created\r\nContent-Length: 1000\r\n\r\n"};
             r.trickle = std::chrono::milliseconds(100);
             return r;
         },
         Leaderboard::Sent::State::waiting, "no whole answer within 2 s"},
        {"closed mid-answer",
         [] { return Reply{"HTTP/1.1 201 Created\r\nContent-Length: 500\r\n\r\n{\"id\":7,\"lev"}; },
         Leaderboard::Sent::State::waiting, "cannot be used just now"},
        {"the server is busy", [] { return answer(503, R"({"error":"try again later"})"); },
         Leaderboard::Sent::State::waiting, "status 503"},
        {"too many runs", [] { return answer(429, R"({"error":"too many"})"); },
         Leaderboard::Sent::State::waiting, "status 429"},
        {"a redirect",
         [] {
             return Reply{"HTTP/1.1 302 Found\r\nLocation: http://10.0.0.1/\r\nContent-Length: 0\r\n\r\n"};
         },
         Leaderboard::Sent::State::waiting, "status 302"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdata::TempDataDir folder;
        FakeHttpServer server(boardWith(c.post));
        ASSERT_TRUE(server.listening());
        Leaderboard board;
        const LeaderboardSettings settings = quickSettings(server.url(), 100000);
        ASSERT_TRUE(board.configure(settings, folder.path(), realClient(settings)));
        testing::internal::CaptureStdout();
        board.send("Snowdrift", runText);
        const bool answered = runFramesUntil(board, [&] {
            const auto state = board.sent("Snowdrift").state;
            return state != Leaderboard::Sent::State::sending;
        });
        runFrames(board, 5);
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(answered);
        EXPECT_EQ(board.sent("Snowdrift").state, c.state);
        EXPECT_EQ(countLines(said, "Leaderboard: "), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        const bool kept = c.state == Leaderboard::Sent::State::waiting;
        EXPECT_EQ(board.unsent(), kept ? 1U : 0U);
        EXPECT_FALSE(board.rankLine("Snowdrift").empty());
        // The queue's file says the same as the queue.
        Leaderboard again;
        ASSERT_TRUE(again.configure(settings, folder.path(), realClient(settings)));
        EXPECT_EQ(again.unsent(), kept ? 1U : 0U);
        EXPECT_EQ(server.requests().size(), 1U);
    }
}

TEST(Leaderboard, BadAnswersToAReadingAreOneLineAndNoList) {
    struct Case {
        const char* what;
        Reply reply;
        bool listed;
    };
    Reply trickle{"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n["};
    trickle.trickle = std::chrono::milliseconds(100);
    const std::vector<Case> cases = {
        {"a list", answer(200, "[" + entryJson(7, 1) + "," + entryJson(9, 2, "Bob") + "]"), true},
        {"an empty board", answer(200, "[]"), true},
        {"an HTML page", answer(200, "<!doctype html><p>Not here</p>", "text/html"), false},
        {"a list with a bad entry", answer(200, "[" + entryJson(7, 1) + R"(,{"id":9}])"), false},
        {"an object", answer(200, entryJson(7, 1)), false},
        {"an unknown level", answer(404, R"({"error":"no level of that title has a board here"})"), false},
        {"garbage", Reply{"\r\n\r\n\r\n"}, false},
        {"a slow trickle", trickle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHttpServer server([&](const Request&) { return c.reply; });
        Leaderboard board;
        const LeaderboardSettings settings = quickSettings(server.url());
        ASSERT_TRUE(board.configure(settings, "", realClient(settings)));
        testing::internal::CaptureStdout();
        board.readTop("Snow drift/x", true);
        const bool answered = runFramesUntil(
            board, [&] { return board.top("Snow drift/x", true).state != Leaderboard::Top::State::reading; });
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(answered);
        const Leaderboard::Top& top = board.top("Snow drift/x", true);
        EXPECT_EQ(top.state, c.listed ? Leaderboard::Top::State::ready : Leaderboard::Top::State::failed);
        EXPECT_EQ(countLines(said, "Leaderboard: "), c.listed ? 0 : 1) << said;
        ASSERT_FALSE(server.requests().empty());
        // The title stays one part of the address.
        EXPECT_EQ(server.requests()[0].target, "/api/v1/levels/Snow%20drift%2Fx/top?by=time&limit=3");
        if (!c.listed) {
            // Asked again only a while after the failure.
            const int asked = board.requestsMade();
            board.readTop("Snow drift/x", true);
            EXPECT_EQ(board.requestsMade(), asked);
            runFrames(board, 5);
            board.readTop("Snow drift/x", true);
            EXPECT_EQ(board.requestsMade(), asked + 1);
        }
        if (c.listed && !top.entries.empty()) {
            ASSERT_EQ(top.entries.size(), 2U);
            EXPECT_EQ(top.entries[1].name, "Bob");
            EXPECT_EQ(top.entries[1].rank, 2);
        }
    }
}

TEST(Leaderboard, FetchesTheWorldBestRunAsARunsText) {
    struct Case {
        const char* what;
        Reply run;
        bool fetched;
    };
    const std::vector<Case> cases = {
        {"a run", answer(200, runText, "text/plain"), true},
        {"not a run", answer(200, "<html>hello</html>", "text/html"), false},
        {"a run that names no level", answer(200, "2 key 13\n", "text/plain"), false},
        {"gone", answer(404, R"({"error":"no run has that id"})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHttpServer server([&](const Request& request) {
            if (request.target == "/api/v1/levels/Snowdrift/top?by=score&limit=1")
                return answer(200, "[" + entryJson(42, 1, "Quick") + "]");
            if (request.target == "/api/v1/runs/42") return c.run;
            return answer(404, "{}");
        });
        Leaderboard board;
        const LeaderboardSettings settings = quickSettings(server.url());
        ASSERT_TRUE(board.configure(settings, "", realClient(settings)));
        testing::internal::CaptureStdout();
        board.fetchWorldBest("Snowdrift");
        const bool answered =
            runFramesUntil(board, [&] { return server.requests().size() == 2 && board.inFlight() == 0; });
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(answered);
        ASSERT_NE(board.worldBest("Snowdrift"), nullptr);
        EXPECT_EQ(board.worldBest("Snowdrift")->name, "Quick");
        const std::string* run = board.worldBestRun("Snowdrift");
        EXPECT_EQ(run != nullptr, c.fetched);
        if (run != nullptr) {
            EXPECT_EQ(*run, runText);
        }
        EXPECT_EQ(countLines(said, "Leaderboard: "), c.fetched ? 0 : 1) << said;
    }
}

// The server down while a run is sent, then up: the run arrives once, also
// when the game was closed and started again in between.
TEST(Leaderboard, AnUnsentRunWaitsAndArrivesOnce) {
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "the game restarted in between" : "one game");
        testdata::TempDataDir folder;
        const int port = closedPort();
        const LeaderboardSettings settings = quickSettings("http://127.0.0.1:" + std::to_string(port), 5);
        auto board = std::make_unique<Leaderboard>();
        ASSERT_TRUE(board->configure(settings, folder.path(), realClient(settings)));
        testing::internal::CaptureStdout();
        board->send("Snowdrift", runText);
        ASSERT_TRUE(runFramesUntil(
            *board, [&] { return board->sent("Snowdrift").state == Leaderboard::Sent::State::waiting; }));
        // Tries again while down: still one line.
        runFrames(*board, 30);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(countLines(said, "Leaderboard: "), 1) << said;
        EXPECT_EQ(board->unsent(), 1U);
        EXPECT_EQ(board->rankLine("Snowdrift"), "The leaderboard cannot be reached: the run is sent later");
        if (restarted) {
            board = std::make_unique<Leaderboard>();
            ASSERT_TRUE(board->configure(settings, folder.path(), realClient(settings)));
            EXPECT_EQ(board->unsent(), 1U);
        }

        FakeHttpServer server(boardWith([] { return answer(201, entryJson(7, 1)); }), port);
        ASSERT_TRUE(server.listening());
        ASSERT_TRUE(runFramesUntil(*board, [&] { return board->unsent() == 0 && board->inFlight() == 0; }));
        runFrames(*board, 30);
        int posts = 0;
        for (const Request& r : server.requests()) posts += r.method == "POST" && r.body == runText ? 1 : 0;
        EXPECT_EQ(posts, 1);
        EXPECT_EQ(board->sent("Snowdrift").state, Leaderboard::Sent::State::ranked);

        // A game started afterwards has nothing left to send.
        Leaderboard later;
        ASSERT_TRUE(later.configure(settings, folder.path(), realClient(settings)));
        EXPECT_EQ(later.unsent(), 0U);
        runFrames(later, 10);
        EXPECT_EQ(later.requestsMade(), 0);
    }
}

TEST(Leaderboard, ADamagedQueueFileIsOneLineAndCostsOnlyItself) {
    testdata::TempDataDir folder;
    folder.writeText(Leaderboard::queueFile, "[{\"server\": 3}, \x01 not json");
    Leaderboard board;
    const LeaderboardSettings settings = quickSettings("http://127.0.0.1:9");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(board.configure(settings, folder.path(), realClient(settings)));
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countLines(said, "Leaderboard: "), 1) << said;
    EXPECT_EQ(board.unsent(), 0U);
    EXPECT_TRUE(board.enabled());
}

// The calls the screens make: the level-complete screen's offer and rank
// line, the level select's world top three.
TEST(LeaderboardLines, OfferSendOnceThenTheRankAndReadTheWorldsTopOnce) {
    std::string why;
    const std::unique_ptr<Script> run = BestRuns::readRun(runText, why);
    ASSERT_NE(run, nullptr) << why;

    Leaderboard off;
    EXPECT_FALSE(leaderboardOffer(off, *run).offered);
    sendToLeaderboard(off, "Snowdrift", *run);
    const WorldTop none = worldTop(off, "Snowdrift");
    EXPECT_TRUE(none.byScore.empty() && none.line.empty());
    EXPECT_EQ(off.requestsMade(), 0);

    FakeHttpServer server([](const Request& request) {
        if (request.method == "POST") return answer(201, entryJson(7, 12));
        if (request.target == "/api/v1/levels") return answer(200, levelsJson);
        if (request.target == "/api/v1/levels/Snowdrift/top?by=score&limit=3")
            return answer(200, "[" + entryJson(1, 1, "Quick") + "," + entryJson(7, 12) + "]");
        return answer(200, "[" + entryJson(7, 12) + "]");
    });
    Leaderboard board;
    const LeaderboardSettings settings = quickSettings(server.url());
    ASSERT_TRUE(board.configure(settings, "", realClient(settings)));
    const LeaderboardOffer offer = leaderboardOffer(board, *run);
    EXPECT_TRUE(offer.offered);
    EXPECT_EQ(offer.label, "Send to leaderboard");
    EXPECT_EQ(offer.line, "");
    // Two presses on the offer: one run sent.
    sendToLeaderboard(board, "Snowdrift", *run);
    sendToLeaderboard(board, "Snowdrift", *run);
    EXPECT_FALSE(leaderboardOffer(board, *run).offered);
    ASSERT_TRUE(runFramesUntil(
        board, [&] { return leaderboardOffer(board, *run).line == "12th of 340 on Snowdrift"; }));
    int posts = 0;
    for (const Request& r : server.requests()) posts += r.method == "POST" ? 1 : 0;
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(server.requests()[0].body, InputScript::format(*run));
    // Another run of the level is offered afresh.
    Script another = *run;
    another.events.push_back({1300, InputEvent::Kind::Key, 13, 0, 0});
    EXPECT_TRUE(leaderboardOffer(board, another).offered);
    EXPECT_EQ(leaderboardOffer(board, another).line, "");

    const int before = board.requestsMade();
    EXPECT_EQ(worldTop(board, "Snowdrift").line, "Reading the world's best...");
    for (int i = 0; i < 5; ++i) worldTop(board, "Snowdrift");  // every frame of the level select
    EXPECT_EQ(board.requestsMade(), before + 2);
    ASSERT_TRUE(runFramesUntil(board, [&] { return board.inFlight() == 0; }));
    const WorldTop top = worldTop(board, "Snowdrift");
    EXPECT_EQ(top.line, "");
    EXPECT_EQ(top.byScore, (std::vector<std::string>{"1. Quick  3900", "2. Ada  3900"}));
    EXPECT_EQ(top.byTime, (std::vector<std::string>{"1. Ada  0:30.91"}));
    EXPECT_EQ(frameTime(60 * 75 + 30), "1:15.50");

    // A run ranked since: the lists are read again, the old ones shown
    // until the new ones come.
    sendToLeaderboard(board, "Snowdrift", another);
    ASSERT_TRUE(runFramesUntil(board, [&] { return leaderboardOffer(board, another).line != ""; }));
    ASSERT_TRUE(runFramesUntil(board, [&] { return board.inFlight() == 0; }));
    const int afterSending = board.requestsMade();
    EXPECT_EQ(worldTop(board, "Snowdrift").byScore, top.byScore);
    for (int i = 0; i < 5; ++i) worldTop(board, "Snowdrift");
    EXPECT_EQ(board.requestsMade(), afterSending + 2);
}

// A rank in the player's language: English writes its places with their
// own endings, a catalogue its language's way ("12." in German); a board of
// unknown size leaves its count out.
TEST(LeaderboardLines, ARankReadsInThePlayersLanguage) {
    translations().useFolder(BRINMOOR_LOCALE_DIR);
    Leaderboard::Sent sent;
    sent.state = Leaderboard::Sent::State::ranked;
    sent.entry.rank = 12;
    sent.level = "Snowdrift";
    struct Case {
        const char* language;
        long long of;
        const char* line;
    };
    for (const Case& c :
         {Case{"", 340, "12th of 340 on Snowdrift"}, Case{"", 0, "12th on Snowdrift"},
          Case{"de", 340, "12. von 340 in Snowdrift"}, Case{"fr", 340, "12e sur 340 \xe0 Snowdrift"},
          Case{"es", 340, "12.\xba de 340 en Snowdrift"}, Case{"de", 0, "12. in Snowdrift"}}) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.of));
        ASSERT_TRUE(translations().use(c.language));
        sent.of = c.of;
        EXPECT_EQ(c.line, Leaderboard::lineFor(sent));
    }
    translations().use("");
}
