// brinmoor-server: a leaderboard for Brinmoor that keeps only what its own
// replay of a run gives. One log line per request on standard output.

#include <httplib.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Api.h"
#include "RunVerifier.h"
#include "Store.h"
#include "core/CommandLine.h"
#include "platform/ofUtils.h"

using namespace Brinmoor;
using namespace Brinmoor::Server;

namespace {

bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The game's content, as the game itself finds it: beside the executable in
// the build tree, or where the install put it.
std::string findDataFolder() {
    std::string beside = ofGetExecutableDir() + "data/";
    if (isFolder(beside)) return beside;
    return ofGetExecutableDir() + BRINMOOR_INSTALLED_DATA;
}

// The server's own folder: systemd's StateDirectory when it runs as a
// service, else $XDG_DATA_HOME/brinmoor-server or ~/.local/share/brinmoor-server.
std::string defaultDatabase() {
    std::string folder;
    if (const char* state = std::getenv("STATE_DIRECTORY"); state != nullptr && *state != '\0') {
        folder = state;
        // systemd may list several, separated by colons: the first is ours.
        folder = folder.substr(0, folder.find(':'));
    } else if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        folder = std::string(data) + "/brinmoor-server";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        folder = std::string(home) + "/.local/share/brinmoor-server";
    } else {
        folder = ".";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    return folder + "/leaderboard.sqlite";
}

bool readCount(const std::string& text, long lo, long hi, long& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::stol(text);
    return value >= lo && value <= hi;
}

// A line for the log: printable ASCII, quoted, whatever a client sent.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

void reply(httplib::Response& res, const Answer& answer) {
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType.c_str());
    if (answer.retryAfter > 0) res.set_header("Retry-After", std::to_string(answer.retryAfter));
}

// A query parameter, or with `header` a request header; null when absent.
const std::string* param(const httplib::Request& req, const char* key, std::string& store,
                         bool header = false) {
    if (header ? !req.has_header(key) : !req.has_param(key)) return nullptr;
    store = header ? req.get_header_value(key) : req.get_param_value(key);
    return &store;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    std::string portText = "8080";
    std::string database;
    std::string data;
    std::string threadsText = "16";
    std::string rateText = "60";
    std::string verifyMsText = "5000";
    std::string timeoutText = "5";
    std::vector<std::string> allowOrigins;
    CommandLine commandLine("brinmoor-server",
                            "A Brinmoor leaderboard that stores only what its own replay of each run gives.");
    commandLine.value("--port", "N", "listen on port N (default 8080; 0 takes any free port)", &portText);
    commandLine.value("--host", "ADDRESS", "listen on ADDRESS (default 127.0.0.1)", &host);
    commandLine.value("--db", "FILE|URI",
                      "an SQLite file (default leaderboard.sqlite in the server's data folder) or a "
                      "postgresql://... URI",
                      &database);
    commandLine.value("--data", "DIR", "the game's content (default: the game's own data folder)", &data);
    commandLine.value("--threads", "N", "requests handled at once (default 16)", &threadsText);
    commandLine.value("--rate", "N", "runs accepted from one address in a minute (default 60)", &rateText);
    commandLine.value("--verify-ms", "MS", "the longest one check of a run may take (default 5000)",
                      &verifyMsText);
    commandLine.value("--timeout", "SECONDS",
                      "a client that sends nothing for this long, or not its whole run in twice "
                      "as long, is answered 408 (default 5)",
                      &timeoutText);
    commandLine.list("--allow-origin", "ORIGIN",
                     "let web pages from ORIGIN (https://host or http://host:port) read the answers, as "
                     "the browser game needs when served from another origin; repeat it or separate "
                     "origins with commas (default: none)",
                     &allowOrigins);
    switch (commandLine.parse(argc, argv)) {
        case CommandLine::Outcome::Help:
            std::cout << commandLine.usage();
            return 0;
        case CommandLine::Outcome::Error:
            std::cerr << "brinmoor-server: " << commandLine.error() << "\n" << commandLine.usage();
            return 2;
        case CommandLine::Outcome::Run:
            break;
    }
    long port = 0, threads = 0, rate = 0, verifyMs = 0, timeout = 0;
    if (!readCount(portText, 0, 65535, port) || !readCount(threadsText, 1, 1024, threads) ||
        !readCount(rateText, 1, 1000000, rate) || !readCount(verifyMsText, 1, 600000, verifyMs) ||
        !readCount(timeoutText, 1, 3600, timeout)) {
        std::cerr << "brinmoor-server: --port, --threads, --rate, --verify-ms and --timeout take whole "
                     "numbers in range\n";
        return 2;
    }
    Origins origins;
    for (const std::string& list : allowOrigins) {
        std::string why;
        if (!origins.allow(list, why)) {
            std::cerr << "brinmoor-server: --allow-origin: " << why << "\n";
            return 2;
        }
    }

    // SIGINT and SIGTERM end the server between requests: a thread of its
    // own waits for them, so no handler runs inside the server's work.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client gone mid-answer is its own business.
    signal(SIGPIPE, SIG_IGN);

    // The game's own messages go to standard error: standard output is the
    // request log.
    std::cout.rdbuf(std::cerr.rdbuf());
    ofSetDataPathRoot(data.empty() ? findDataFolder() : std::filesystem::absolute(data).string());
    std::vector<KnownLevel> levels = journeyBoard();
    if (levels.empty()) {
        std::cerr << "brinmoor-server: no level could be read from " << ofToDataPath("Levels/")
                  << " (see --data)\n";
        return 1;
    }
    if (database.empty()) database = defaultDatabase();
    std::unique_ptr<Store> store;
    try {
        store = openStore(database, static_cast<int>(threads));
    } catch (const StoreError& error) {
        std::cerr << "brinmoor-server: " << error.what() << "\n";
        return 1;
    }
    VerifyLimits verifyLimits;
    verifyLimits.maxTime = std::chrono::milliseconds(verifyMs);
    GameRunVerifier verifier(std::move(levels), verifyLimits);
    ApiLimits apiLimits;
    apiLimits.submissionsPerMinute = static_cast<int>(rate);
    Api api(verifier, *store, apiLimits);

    httplib::Server server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_read_timeout(timeout, 0);
    server.set_write_timeout(timeout, 0);
    server.set_keep_alive_timeout(timeout);
    server.set_payload_max_length(apiLimits.maxBody);
    // A client keeps its connection for many requests, not the library's five.
    server.set_keep_alive_max_count(1000);
    // The library listens with a backlog of 5, so a burst of new connections
    // loses SYNs and each lost one costs its client a second. Listening
    // again on the same socket raises the backlog (Linux takes a second
    // listen() as a change of backlog). The options are the library's own
    // default otherwise: the address reusable at once after a restart.
    int listener = -1;
    server.set_socket_options([&listener](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listener = sock;
    });
    const auto bodyDeadline = std::chrono::seconds(2 * timeout);

    // A preflight is answered before any route: what a listed origin's page
    // may send, or why another's may not. Every answer then carries the CORS
    // headers the request's origin is due (none for an origin not listed).
    server.set_pre_routing_handler([&origins](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "OPTIONS") return httplib::Server::HandlerResponse::Unhandled;
        std::string origin;
        Origins::Headers headers;
        const Answer answer = origins.preflight(param(req, "Origin", origin, true), headers);
        res.status = answer.status;
        if (!answer.body.empty()) res.set_content(answer.body, answer.contentType.c_str());
        for (const auto& [name, value] : headers) res.set_header(name.c_str(), value);
        return httplib::Server::HandlerResponse::Handled;
    });
    server.set_post_routing_handler([&origins](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "OPTIONS") return;
        std::string origin;
        for (const auto& [name, value] : origins.headers(param(req, "Origin", origin, true)))
            res.set_header(name.c_str(), value);
    });
    server.Post("/api/v1/runs", [&](const httplib::Request& req, httplib::Response& res,
                                    const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        bool tooSlow = false;
        const auto start = std::chrono::steady_clock::now();
        const bool read = reader([&](const char* bytes, std::size_t length) {
            if (body.size() + length > apiLimits.maxBody) {
                tooLarge = true;
                return false;
            }
            body.append(bytes, length);
            // A client that trickles its run in stays no longer than this.
            tooSlow = std::chrono::steady_clock::now() - start > bodyDeadline;
            return !tooSlow;
        });
        if (tooLarge || res.status == 413) {
            reply(res, api.tooLarge());
        } else if (!read || tooSlow) {
            reply(res, Api::tooSlow());
        } else {
            std::string name;
            reply(res, api.submit(param(req, "name", name), body, req.remote_addr));
        }
        // What is left of a refused body is never read as a request.
        if (res.status >= 400) res.set_header("Connection", "close");
    });
    server.Get("/api/v1/levels",
               [&](const httplib::Request&, httplib::Response& res) { reply(res, api.levels()); });
    server.Get(R"(/api/v1/levels/([^/]+)/top)", [&](const httplib::Request& req, httplib::Response& res) {
        std::string by, limit;
        reply(res, api.top(req.matches[1], param(req, "by", by), param(req, "limit", limit)));
    });
    server.Get(R"(/api/v1/runs/([0-9]{1,19}))", [&](const httplib::Request& req, httplib::Response& res) {
        reply(res, api.run(req.matches[1]));
    });
    server.Get("/api/v1/health",
               [&](const httplib::Request&, httplib::Response& res) { reply(res, api.health()); });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const char* why = res.status == 404   ? "no such resource: see /api/v1/levels"
                          : res.status == 413 ? "the request is too large"
                          : res.status == 408 ? "the request did not arrive in time"
                                              : "the request cannot be answered";
        res.set_content(nlohmann::json{{"error", why}}.dump() + "\n", "application/json");
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
            res.status = 500;
            res.set_content(R"({"error":"the server failed on this request"})"
                            "\n",
                            "application/json");
        });
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::string line = req.remote_addr + " " + req.method + " " + quoted(req.path);
        if (req.has_param("name")) line += " name=" + quoted(req.get_param_value("name"));
        line += " " + std::to_string(res.status) + " " + std::to_string(res.body.size()) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    });

    int bound = static_cast<int>(port);
    if (port == 0) {
        bound = server.bind_to_any_port(host);
    } else if (!server.bind_to_port(host, bound)) {
        bound = -1;
    }
    if (bound <= 0) {
        std::cerr << "brinmoor-server: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    if (listener >= 0) ::listen(listener, SOMAXCONN);
    std::atomic<bool> listening{true};
    std::thread stopper([&] {
        const timespec poll{0, 200'000'000};
        while (listening) {
            if (sigtimedwait(&stopSignals, nullptr, &poll) > 0) {
                server.stop();
                return;
            }
        }
    });
    for (const std::string& origin : origins.all())
        std::cerr << "brinmoor-server: pages from " << origin << " may read the answers\n";
    std::printf("brinmoor-server: listening on http://%s:%d, runs kept in %s\n", host.c_str(), bound,
                database.rfind("postgres", 0) == 0 ? "PostgreSQL" : database.c_str());
    std::fflush(stdout);
    const bool listened = server.listen_after_bind();
    listening = false;
    stopper.join();
    return listened ? 0 : 1;
}
