#pragma once

// What the play benchmarks share: a player that taps the window at seeded
// pseudo-random times and places, the summary of a span of frame times, and
// the process's peak memory. The headless run and the window run use the
// same taps, so their play spans see the same kind of game.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace benchplay {

constexpr int enterKey = 13;
constexpr int windowWidth = 960;
constexpr int windowHeight = 640;

// A player who presses somewhere in the window every 30 to 60 frames and lets
// go 2 to 5 frames later. Its own generator, not <random>'s distributions,
// so the taps are the same whichever standard library built the benchmark.
class Tapper {
public:
    struct Action {
        bool press = false;
        bool release = false;
        int x = 0;
        int y = 0;
    };

    explicit Tapper(std::uint64_t seed) : state(seed) { nextPress = between(30, 60); }

    // What to do before the given play frame (counted from 0 at the first one).
    Action before(int playFrame) {
        Action a;
        if (held && playFrame >= releaseAt) {
            a.release = true;
            held = false;
        }
        if (!held && playFrame >= nextPress) {
            a.press = true;
            a.x = between(0, windowWidth - 1);
            a.y = between(0, windowHeight - 1);
            held = true;
            releaseAt = playFrame + between(2, 5);
            nextPress = playFrame + between(30, 60);
            ++presses;
        }
        return a;
    }

    int presses = 0;

private:
    // splitmix64: small, well mixed and defined bit for bit.
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }

    std::uint64_t state;
    bool held = false;
    int releaseAt = 0;
    int nextPress = 0;
};

struct Summary {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
    double mean = 0;
    std::size_t count = 0;
};

// Nearest-rank percentiles: p99 of 5000 frames is the 4950th fastest, so it
// is a frame that really happened, not an interpolation between two.
inline Summary summarise(std::vector<double> values) {
    Summary s;
    s.count = values.size();
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    auto rank = [&values](double p) {
        const auto n = values.size();
        auto k = static_cast<std::size_t>(p * static_cast<double>(n) + 0.999999);
        return values[std::min(n, std::max<std::size_t>(k, 1)) - 1];
    };
    s.p50 = rank(0.50);
    s.p99 = rank(0.99);
    s.max = values.back();
    double sum = 0;
    for (double v : values) sum += v;
    s.mean = sum / static_cast<double>(values.size());
    return s;
}

// Peak resident set of this process so far, in megabytes (Linux reports kB).
inline double peakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Resident set of this process now, in megabytes; 0 where /proc is missing.
inline double residentMB() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The machine's 1, 5 and 15 minute load averages: other work on the
// machine shows in every timing here.
inline std::string loadAverages() {
    double one = 0, five = 0, fifteen = 0;
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    if (f == nullptr) return "unknown";
    const bool read = std::fscanf(f, "%lf %lf %lf", &one, &five, &fifteen) == 3;
    std::fclose(f);
    if (!read) return "unknown";
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

}  // namespace benchplay
