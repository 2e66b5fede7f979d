// brinmoor-server-load: the leaderboard server under load on the loopback
// address, bounded in time. It starts the server itself on a free port,
// checks each shipped level's run alone first (the time one check takes),
// then runs N clients for S seconds on a mix of valid runs, invalid runs
// and top-list reads, and reports verified runs per second, the latencies,
// the server's peak memory, and whether every acknowledged run is there
// and nothing else is. Timings are reported, never asserted.
// Usage: brinmoor-server-load --db FILE|URI [--clients 16] [--seconds 60]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <regex>
#include <set>

#include "ServerFixture.h"

using Clock = std::chrono::steady_clock;

namespace {

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long peakKilobytes(int pid) {
    const std::string status = servertest::contents("/proc/" + std::to_string(pid) + "/status");
    const auto at = status.find("VmHWM:");
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + 6);
}

// Every input after the first frame `by` frames later; the path goes (the
// server records its own).
std::string delayed(const std::string& run, int by) {
    std::istringstream in(run);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const bool input = !line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) != 0;
        if (input && line.find(" at ") != std::string::npos) continue;
        const int frame = input ? std::atoi(line.c_str()) : 0;
        if (frame > 1) line = std::to_string(frame + by) + line.substr(line.find(' '));
        out += line + "\n";
    }
    return out;
}

std::string cutShort(const std::string& run, int frame) {
    std::istringstream in(run);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) != 0 &&
            std::atoi(line.c_str()) > frame)
            break;
        out += line + "\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string database;
    int clients = 16;
    int seconds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--db") database = argv[i + 1];
        if (option == "--clients") clients = std::atoi(argv[i + 1]);
        if (option == "--seconds") seconds = std::atoi(argv[i + 1]);
    }
    if (database.empty() || clients < 1 || seconds < 1) {
        std::fprintf(stderr, "usage: brinmoor-server-load --db FILE|URI [--clients N] [--seconds S]\n");
        return 2;
    }
    const std::vector<servertest::ShippedRun>& runs = servertest::shippedRuns();
    servertest::ServerProcess server(database,
                                     {"--rate", "1000000", "--threads", std::to_string(clients + 4)});

    // Players tap at their own moments: each shipped run, and the same with
    // its inputs after the first frame some frames later, so checks start
    // from copies of the level at many frames, not one.
    std::vector<std::string> variants;
    for (const servertest::ShippedRun& run : runs)
        for (int by : {0, 29, 64, 131, 200, 277, 350, 421}) variants.push_back(delayed(run.text, by));

    // One check at a time, nothing else running: what a check costs. The
    // first check of each level is cold (its level's copies are made then);
    // the others start from a copy, most of them one made for them.
    std::vector<double> alone, cold;
    std::vector<std::string> valid;
    {
        auto client = server.client();
        std::set<std::size_t> seen;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            const auto start = Clock::now();
            auto result = client->Post(("/api/v1/runs?name=alone-" + std::to_string(i)).c_str(), variants[i],
                                       "text/plain");
            const double ms = msSince(start);
            if (!result || result->status != 201) continue;
            valid.push_back(variants[i]);
            (seen.insert(i / 8).second ? cold : alone).push_back(ms);
        }
    }

    // Top-list reads with nothing else going on, for comparison.
    std::vector<double> readsAlone;
    {
        auto client = server.client();
        for (int i = 0; i < 500; ++i) {
            const std::string path = "/api/v1/levels/" +
                                     runs[static_cast<std::size_t>(i) % runs.size()].level +
                                     "/top?limit=10&by=" + (i % 2 != 0 ? "score" : "time");
            const auto start = Clock::now();
            auto result = client->Get(path.c_str());
            if (result && result->status == 200) readsAlone.push_back(msSince(start));
        }
    }

    const std::vector<std::string> invalid{
        "GIF89a not a run\n",
        std::regex_replace(runs[0].text, std::regex("^digest [^\n]*", std::regex::multiline),
                           "digest 0123456789abcdef"),
        cutShort(runs[1].text, 1300),
        "level Atlantis\ndigest 0123456789abcdef\nversion 1.0.0\n5 key 13\n",
    };
    std::mutex mutex;
    std::vector<double> submitted, rejected, reads;
    std::vector<std::int64_t> acknowledged;
    std::atomic<int> readFailures{0}, unexpected{0};
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    std::vector<std::thread> workers;
    for (int c = 0; c < clients; ++c) {
        workers.emplace_back([&, c] {
            auto client = server.client();
            std::mt19937 random(static_cast<unsigned>(c) * 7919u + 1u);
            for (int n = 0; Clock::now() < end; ++n) {
                const unsigned pick = random() % 10;
                const auto began = Clock::now();
                if (pick < 4) {
                    const std::string& run = valid[random() % valid.size()];
                    auto result = client->Post(
                        ("/api/v1/runs?name=load-" + std::to_string(c) + "-" + std::to_string(n)).c_str(),
                        run, "text/plain");
                    const double ms = msSince(began);
                    const std::lock_guard<std::mutex> lock(mutex);
                    if (result && result->status == 201) {
                        submitted.push_back(ms);
                        const auto id = result->body.find("\"id\":");
                        acknowledged.push_back(std::atoll(result->body.c_str() + id + 5));
                    } else {
                        unexpected += 1;
                    }
                } else if (pick < 6) {
                    auto result = client->Post(("/api/v1/runs?name=bad-" + std::to_string(c)).c_str(),
                                               invalid[random() % invalid.size()], "text/plain");
                    const double ms = msSince(began);
                    const std::lock_guard<std::mutex> lock(mutex);
                    if (result && result->status >= 400 && result->status < 500)
                        rejected.push_back(ms);
                    else
                        unexpected += 1;
                } else {
                    const std::string path = "/api/v1/levels/" + runs[random() % runs.size()].level +
                                             "/top?limit=10&by=" + (random() % 2 ? "score" : "time");
                    auto result = client->Get(path.c_str());
                    const double ms = msSince(began);
                    const std::lock_guard<std::mutex> lock(mutex);
                    if (result && result->status == 200)
                        reads.push_back(ms);
                    else
                        readFailures += 1;
                }
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    const double elapsed = msSince(start) / 1000;
    const long peak = peakKilobytes(server.pid());

    // Every acknowledged run is there, and nothing but them and the lone checks.
    auto client = server.client();
    int missing = 0;
    for (std::int64_t id : acknowledged) {
        auto result = client->Get(("/api/v1/runs/" + std::to_string(id)).c_str());
        if (!result || result->status != 200) missing += 1;
    }
    long long stored = 0;
    if (auto levels = client->Get("/api/v1/levels")) {
        const std::regex count("\"runs\":([0-9]+)");
        for (std::sregex_iterator it(levels->body.begin(), levels->body.end(), count), done; it != done; ++it)
            stored += std::atoll((*it)[1].str().c_str());
    }
    const long long expected = static_cast<long long>(acknowledged.size() + alone.size() + cold.size());
    std::printf("first check of a level alone: p50 %.1f ms, max %.1f ms over %zu levels\n",
                percentile(cold, 0.5), percentile(cold, 1.0), cold.size());
    std::printf(
        "check alone: p50 %.1f ms, p99 %.1f ms over %zu checks (the shipped runs, inputs later by 0 to 421 "
        "frames)\n",
        percentile(alone, 0.5), percentile(alone, 0.99), alone.size());
    std::printf("clients: %d for %.1f s\n", clients, elapsed);
    std::printf("verified runs/s: %.1f (%zu kept)\n", static_cast<double>(submitted.size()) / elapsed,
                submitted.size());
    std::printf("valid submission: p50 %.1f ms, p99 %.1f ms\n", percentile(submitted, 0.5),
                percentile(submitted, 0.99));
    std::printf("invalid submission: p50 %.1f ms, p99 %.1f ms over %zu\n", percentile(rejected, 0.5),
                percentile(rejected, 0.99), rejected.size());
    std::printf("top-list read: p50 %.2f ms, p99 %.2f ms over %zu (%d failed)\n", percentile(reads, 0.5),
                percentile(reads, 0.99), reads.size(), readFailures.load());
    std::printf("top-list read alone: p50 %.2f ms, p99 %.2f ms over %zu\n", percentile(readsAlone, 0.5),
                percentile(readsAlone, 0.99), readsAlone.size());
    std::printf("server peak memory: %.1f MB\n", static_cast<double>(peak) / 1024);
    std::printf("acknowledged runs missing: %d; stored %lld, expected %lld; unexpected answers %d\n", missing,
                stored, expected, unexpected.load());
    return missing == 0 && stored == expected ? 0 : 1;
}
