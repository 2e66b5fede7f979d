// brinmoor-server as players and attackers meet it, over HTTP on the
// loopback address: the shipped levels' runs kept with the scores their
// replays give, fetched back and replayed by the simulator to the same
// score; every bad input answered with its 4xx and the boards left as they
// were; and a server killed mid-flight that loses no run it acknowledged.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>

#include "ServerFixture.h"

using nlohmann::json;
using servertest::ServerProcess;
using servertest::ShippedRun;
using servertest::TempFolder;

namespace {

const std::vector<std::string> titles{"Snowdrift", "Duskwood", "Moonmere", "Lanternfold", "Skyreach"};

std::string urlEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

struct Reply {
    int status = 0;
    std::string body;
    std::string retryAfter;
};

Reply post(httplib::Client& client, const std::string& name, const std::string& body) {
    auto result = client.Post(("/api/v1/runs?name=" + urlEncoded(name)).c_str(), body, "text/plain");
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("Retry-After")};
}

Reply get(httplib::Client& client, const std::string& path) {
    auto result = client.Get(path.c_str());
    if (!result) return {};
    return {result->status, result->body, {}};
}

// Every board, best first, both ways, and the count of each.
std::string boards(httplib::Client& client) {
    std::string all = get(client, "/api/v1/levels").body;
    for (const std::string& title : titles)
        for (const char* by : {"score", "time"})
            all += get(client, "/api/v1/levels/" + title + "/top?limit=100&by=" + by).body;
    return all;
}

// Replaces the header line that starts with `field`.
std::string withHeader(const std::string& run, const std::string& field, const std::string& value) {
    return std::regex_replace(run, std::regex("^" + field + " [^\n]*", std::regex::multiline),
                              field + " " + value);
}

// The run with one more line in its header, after the line naming its level.
std::string withHeaderLine(const std::string& run, const std::string& line) {
    return std::regex_replace(run, std::regex("^(level [^\n]*\n)", std::regex::multiline),
                              "$1" + line + "\n");
}

// The run cut off at its first `events` input lines (its path goes with them).
std::string cutShort(const std::string& run, int frame) {
    std::istringstream in(run);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const bool event = !line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) != 0;
        if (event && std::atoi(line.c_str()) > frame) break;
        out += line + "\n";
    }
    return out;
}

class ServerTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgres" && std::getenv("BRINMOOR_TEST_POSTGRES") == nullptr)
            GTEST_SKIP() << "no test database (tests/server/with_postgres runs these)";
        database = servertest::freshDatabase(GetParam(), folder);
    }
    TempFolder folder;
    std::string database;
};

TEST_P(ServerTest, KeepsEachLevelsRunWithItsReplaysScoreAndServesItBackToReplay) {
    // A home of its own: the checks keep no player's records there or anywhere.
    const std::string home = folder.path() + "/home";
    std::filesystem::create_directories(home);
    ServerProcess server(database, {}, home);
    auto client = server.client();
    const std::vector<ShippedRun>& runs = servertest::shippedRuns();
    std::map<std::string, std::int64_t> ids;
    for (const ShippedRun& run : runs) {
        // What the file claims is never read: a forged path and a comment
        // change nothing, and the run served back has the replay's own path.
        const std::string forged =
            std::regex_replace(run.text, std::regex(" at -?[0-9]+ -?[0-9]+"), " at 0 0") + "# score 999999\n";
        const Reply kept = post(*client, "Ann", forged);
        ASSERT_EQ(201, kept.status) << run.level << ": " << kept.body;
        const json entry = json::parse(kept.body);
        EXPECT_EQ(run.level, entry["level"]);
        EXPECT_EQ("Ann", entry["name"]);
        EXPECT_EQ(run.score, entry["score"]) << run.level;
        EXPECT_GT(entry["frames"].get<int>(), 0);
        EXPECT_EQ(1, entry["rank"]);
        ids[run.level] = entry["id"].get<std::int64_t>();
        const Reply again = post(*client, "Ann", run.text);
        EXPECT_EQ(200, again.status) << "the same run from the same name is kept once";
        EXPECT_EQ(kept.body, again.body);
    }
    // The same run from another player is an entry of its own, ranked
    // after the earlier one it ties with.
    EXPECT_EQ(201, post(*client, "Bob", runs[0].text).status);

    const json levels = json::parse(get(*client, "/api/v1/levels").body);
    ASSERT_EQ(5u, levels.size());
    EXPECT_EQ("Snowdrift", levels[0]["title"]);
    EXPECT_EQ(2, levels[0]["runs"]);
    EXPECT_EQ(1, levels[1]["runs"]);
    const json top = json::parse(get(*client, "/api/v1/levels/Snowdrift/top?by=score&limit=10").body);
    ASSERT_EQ(2u, top.size());
    EXPECT_EQ("Ann", top[0]["name"]);
    EXPECT_EQ(1, top[0]["rank"]);
    EXPECT_EQ(2, top[1]["rank"]);
    EXPECT_EQ(1u, json::parse(get(*client, "/api/v1/levels/Snowdrift/top?by=time&limit=1").body).size());
    EXPECT_EQ(200, get(*client, "/api/v1/health").status);

    // The kept run replays to the same score in the simulator.
    for (const ShippedRun& run : runs) {
        const Reply fetched = get(*client, "/api/v1/runs/" + std::to_string(ids[run.level]));
        ASSERT_EQ(200, fetched.status);
        EXPECT_EQ(std::string::npos, fetched.body.find(" at 0 0")) << "the forged path was kept";
        const std::string file = folder.path() + "/" + run.level + ".run";
        std::ofstream(file) << fetched.body;
        const servertest::SimResult replayed =
            servertest::runSim({"--input", file, "--until", "level-complete"}, folder.path());
        EXPECT_TRUE(replayed.completed) << replayed.said;
        EXPECT_EQ(run.score, replayed.score) << run.level;
    }
    // A run whose player had seen the first level's hints: they show as
    // banners and never stop the level. The server's replay and the
    // simulator's agree on where that leads.
    const std::string banners =
        std::regex_replace(runs[0].text, std::regex("\nversion "), "\nbanners 1 2 3 4\nversion ");
    const std::string bannersFile = folder.path() + "/banners.run";
    std::ofstream(bannersFile) << banners;
    const servertest::SimResult simulated =
        servertest::runSim({"--input", bannersFile, "--until", "level-complete"}, folder.path());
    const Reply checked = post(*client, "Cy", banners);
    EXPECT_EQ(simulated.completed ? 201 : 422, checked.status) << checked.body << "\n" << simulated.said;
    if (checked.status == 201) {
        EXPECT_EQ(simulated.score, json::parse(checked.body)["score"]);
    }

    // SIGTERM ends it cleanly, between requests.
    const int status = server.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the server wrote into its home";
}

TEST_P(ServerTest, EveryBadInputGetsItsClearRefusalAndChangesNothing) {
    ServerProcess server(database);
    auto client = server.client();
    const std::vector<ShippedRun>& runs = servertest::shippedRuns();
    ASSERT_EQ(201, post(*client, "Ann", runs[0].text).status);
    const std::string before = boards(*client);
    const std::string& run = runs[0].text;

    struct Case {
        const char* what;
        std::optional<std::string> name;  // none: no name= at all
        std::string body;
        int status;
    };
    const std::vector<Case> cases{
        {"a body over the size limit", "Cy", std::string(1 << 20, '#') + "\n" + run, 413},
        {"a file that is not a run", "Cy", "GIF89a\x01\x02", 400},
        {"inputs alone, no header", "Cy", "2 key 13\n3 keyup 13\n", 400},
        {"an empty body", "Cy", "", 400},
        {"a run of a level the server has no board for", "Cy", withHeader(run, "level", "Atlantis"), 422},
        {"a level path instead of a name", "Cy", withHeader(run, "level", "../../../etc/passwd"), 422},
        {"a run of another version of the level file", "Cy", withHeader(run, "digest", "0123456789abcdef"),
         409},
        {"a run of another version of the game", "Cy", withHeader(run, "version", "0.9.0"), 409},
        {"a run that does not finish", "Cy", cutShort(run, 1300), 422},
        {"a run played slowed down", "Cy", withHeaderLine(run, "assisted 60"), 422},
        {"a run far too long to check", "Cy", run + "9999999 key 13\n", 422},
        {"no name", std::nullopt, run, 400},
        {"an empty name", "", run, 400},
        {"a name too long", std::string(33, 'n'), run, 400},
        {"a name with a control character", "Cy\x01", run, 400},
        {"a name with a line break", "Cy\nINFO forged log line", run, 400},
        {"a name that is not UTF-8", "Cy\xff", run, 400},
        {"a name that is blank", "   ", run, 400},
    };
    for (const Case& c : cases) {
        Reply reply;
        if (c.name) {
            reply = post(*client, *c.name, c.body);
        } else if (auto result = client->Post("/api/v1/runs", c.body, "text/plain")) {
            reply = {result->status, result->body, {}};
        }
        EXPECT_EQ(c.status, reply.status) << c.what << ": " << reply.body;
        if (reply.status == c.status) {
            EXPECT_FALSE(json::parse(reply.body).value("error", "").empty()) << c.what;
        }
    }
    // Reading bad things changes nothing either.
    EXPECT_EQ(404, get(*client, "/api/v1/levels/Atlantis/top").status);
    EXPECT_EQ(400, get(*client, "/api/v1/levels/Snowdrift/top?by=luck").status);
    EXPECT_EQ(400, get(*client, "/api/v1/levels/Snowdrift/top?limit=0").status);
    EXPECT_EQ(400, get(*client, "/api/v1/levels/Snowdrift/top?limit=101").status);
    EXPECT_EQ(404, get(*client, "/api/v1/runs/99999").status);
    EXPECT_EQ(404, get(*client, "/api/v1/runs/1%20OR%201=1").status);
    EXPECT_EQ(before, boards(*client));
    // A name that looks like SQL is kept as given, and JSON keeps it inert.
    const Reply odd = post(*client, "x\"); DROP TABLE runs;--", run);
    ASSERT_EQ(201, odd.status) << odd.body;
    EXPECT_EQ("x\"); DROP TABLE runs;--", json::parse(odd.body)["name"]);
}

TEST_P(ServerTest, TooManyRunsFromOneAddressInAMinuteAreRefusedUnread) {
    ServerProcess server(database, {"--rate", "3"});
    auto client = server.client();
    const std::string& run = servertest::shippedRuns()[0].text;
    EXPECT_EQ(201, post(*client, "Ann", run).status);
    EXPECT_EQ(400, post(*client, "", "not a run").status) << "a refused run counts too";
    EXPECT_EQ(200, post(*client, "Ann", run).status);
    const std::string before = boards(*client);
    const Reply limited = post(*client, "Bob", run);
    EXPECT_EQ(429, limited.status) << limited.body;
    EXPECT_GE(std::atoi(limited.retryAfter.c_str()), 1);
    EXPECT_LE(std::atoi(limited.retryAfter.c_str()), 60);
    EXPECT_EQ(before, boards(*client));
    EXPECT_EQ(200, get(*client, "/api/v1/levels").status) << "reading is not limited";
}

// A client that sends half a request and then nothing.
TEST_P(ServerTest, ASlowClientIsAnsweredWithATimeoutAndTheServerGoesOn) {
    ServerProcess server(database, {"--timeout", "1"});
    auto client = server.client();
    const std::string before = boards(*client);
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server.port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));
    const std::string half =
        "POST /api/v1/runs?name=Slow HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5000\r\n\r\nlevel "
        "level1.xml\n";
    ASSERT_EQ(static_cast<ssize_t>(half.size()), send(sock, half.data(), half.size(), 0));
    // The answer comes once the server gives up waiting; no fixed sleep here.
    timeval wait{30, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    char buffer[1024];
    for (ssize_t got; (got = recv(sock, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    close(sock);
    EXPECT_EQ(0u, answer.rfind("HTTP/1.1 408", 0)) << answer;
    EXPECT_EQ(before, boards(*client));
    EXPECT_EQ(200, get(*client, "/api/v1/health").status);
}

// Started with no --db, the server keeps its runs in its data folder, and
// finds them there again.
TEST(DefaultDatabaseTest, LivesInTheServersDataFolder) {
    TempFolder folder;
    const std::string& run = servertest::shippedRuns()[0].text;
    std::int64_t id = 0;
    {
        ServerProcess server("", {}, folder.path());
        auto client = server.client();
        const Reply kept = post(*client, "Ann", run);
        ASSERT_EQ(201, kept.status) << kept.body;
        id = json::parse(kept.body)["id"].get<std::int64_t>();
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/.local/share/brinmoor-server/leaderboard.sqlite"));
    ServerProcess again("", {}, folder.path());
    auto client = again.client();
    EXPECT_EQ(200, get(*client, "/api/v1/runs/" + std::to_string(id)).status);
}

// Several clients send runs; the server dies by SIGKILL while they wait
// for answers. Started again on the same database, it has every run it
// answered 201 for, each once.
TEST_P(ServerTest, AKilledServerLosesNoRunItAcknowledged) {
    const std::vector<ShippedRun>& runs = servertest::shippedRuns();
    std::mutex mutex;
    std::vector<std::pair<std::string, std::int64_t>> acknowledged;  // name, id
    {
        ServerProcess server(database, {"--rate", "100000"});
        std::atomic<bool> stop{false};
        std::atomic<int> answered{0};
        std::atomic<int> gone{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < 6; ++c) {
            clients.emplace_back([&, c] {
                auto client = server.client();
                for (int n = 0; !stop; ++n) {
                    const std::string name = "k" + std::to_string(c) + "-" + std::to_string(n);
                    const Reply reply = post(*client, name, runs[static_cast<std::size_t>((c + n) % 5)].text);
                    if (reply.status == 201) {
                        const std::lock_guard<std::mutex> lock(mutex);
                        acknowledged.emplace_back(name, json::parse(reply.body)["id"].get<std::int64_t>());
                        answered += 1;
                    } else if (reply.status == 0) {
                        break;  // the server is gone
                    }
                }
                gone += 1;
            });
        }
        // Killed once some runs are in, with every client waiting on one.
        while (answered < 8 && gone == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        server.stop(SIGKILL);
        stop = true;
        for (std::thread& client : clients) client.join();
    }
    ASSERT_GE(acknowledged.size(), 8u);
    ServerProcess again(database);
    auto client = again.client();
    std::multiset<std::string> names;
    for (const std::string& title : titles)
        for (const json& entry : json::parse(get(*client, "/api/v1/levels/" + title + "/top?limit=100").body))
            names.insert(entry["name"].get<std::string>());
    for (const auto& [name, id] : acknowledged) {
        EXPECT_EQ(1u, names.count(name)) << name << " was answered 201";
        EXPECT_EQ(200, get(*client, "/api/v1/runs/" + std::to_string(id)).status) << name;
    }
    for (const std::string& name : names) EXPECT_EQ(1u, names.count(name)) << name << " is kept twice";
}

// A page on another origin reads the answers only when its origin is listed
// (--allow-origin): its requests and its preflights are answered naming it,
// every other origin's without a CORS header, and a server started with no
// list sends none at all. The store plays no part, so SQLite alone.
TEST(ServerOriginsTest, OnlyListedOriginsMayReadTheAnswers) {
    TempFolder folder;
    const std::string listed = "http://127.0.0.1:8123";
    ServerProcess server(
        folder.path() + "/board.sqlite",
        {"--allow-origin", "https://game.example, " + listed, "--allow-origin", "http://[::1]:9"});
    auto client = server.client();
    const std::string& run = servertest::shippedRuns()[0].text;
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        std::optional<std::string> origin;
        int status;
        bool readable;  // the answer names the origin
    };
    const std::vector<Case> cases{
        {"a listed origin's read", "GET", "/api/v1/levels", listed, 200, true},
        {"a listed origin's run", "POST", "/api/v1/runs?name=Ann", listed, 201, true},
        {"a listed origin's refused run", "POST", "/api/v1/runs?name=", "https://game.example", 400, true},
        {"a listed origin's missing page", "GET", "/api/v1/nothing", "http://[::1]:9", 404, true},
        {"another origin", "GET", "/api/v1/levels", "https://evil.example", 200, false},
        {"a listed origin's near miss", "GET", "/api/v1/levels", "http://127.0.0.1:81234", 200, false},
        {"a listed host on another port", "GET", "/api/v1/levels", "http://127.0.0.1:8124", 200, false},
        {"a listed origin over https", "GET", "/api/v1/levels", "https://127.0.0.1:8123", 200, false},
        {"no origin (not a page)", "GET", "/api/v1/levels", std::nullopt, 200, false},
        {"a listed origin's preflight", "OPTIONS", "/api/v1/runs", listed, 204, true},
        {"another origin's preflight", "OPTIONS", "/api/v1/runs", "https://evil.example", 403, false},
        {"the null origin's preflight", "OPTIONS", "/api/v1/runs", "null", 403, false},
    };
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (c.origin) headers.emplace("Origin", *c.origin);
        httplib::Result result = std::string(c.method) == "GET" ? client->Get(c.path.c_str(), headers)
                                 : std::string(c.method) == "POST"
                                     ? client->Post(c.path.c_str(), headers, run, "text/plain")
                                     : [&] {
                                           headers.emplace("Access-Control-Request-Method", "POST");
                                           headers.emplace("Access-Control-Request-Headers", "content-type");
                                           return client->Options(c.path.c_str(), headers);
                                       }();
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(c.status, result->status) << c.what << ": " << result->body;
        EXPECT_EQ(c.readable ? 1u : 0u, result->get_header_value_count("Access-Control-Allow-Origin"))
            << c.what;
        if (c.readable) {
            EXPECT_EQ(*c.origin, result->get_header_value("Access-Control-Allow-Origin")) << c.what;
        }
        EXPECT_EQ("Origin", result->get_header_value("Vary")) << c.what;
        EXPECT_FALSE(result->has_header("Access-Control-Allow-Credentials")) << c.what;
        if (std::string(c.method) == "OPTIONS" && c.readable) {
            EXPECT_EQ("GET, POST", result->get_header_value("Access-Control-Allow-Methods"));
            EXPECT_EQ("Content-Type", result->get_header_value("Access-Control-Allow-Headers"));
        }
    }

    // Without a list, no page on another origin reads anything.
    ServerProcess closed(folder.path() + "/closed.sqlite");
    auto closedClient = closed.client();
    const httplib::Headers fromListed{{"Origin", listed}};
    const auto read = closedClient->Get("/api/v1/levels", fromListed);
    ASSERT_TRUE(read);
    EXPECT_EQ(200, read->status);
    EXPECT_FALSE(read->has_header("Access-Control-Allow-Origin"));
    EXPECT_FALSE(read->has_header("Vary"));
    const auto preflight = closedClient->Options("/api/v1/runs", fromListed);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(403, preflight->status);
    EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));

    // Anything in the list that is not an origin stops the server at start, saying which.
    const std::string said = folder.path() + "/said";
    const int status =
        std::system((std::string(BRINMOOR_SERVER) + " --port 0 --allow-origin 'https://game.example,*' 2>'" +
                     said + "' >/dev/null")
                        .c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status;
    EXPECT_NE(std::string::npos, servertest::contents(said).find("--allow-origin: the origin \"*\""))
        << servertest::contents(said);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerTest, testing::Values("sqlite", "postgres"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
