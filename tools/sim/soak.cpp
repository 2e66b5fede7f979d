// brinmoor-soak: the headless game for a long time with a seeded player.
// First the committed replay carries it through play after play, from the
// title menu to the level's end and back, with random taps in the menu and
// the intro (taken there, but moving nothing); then random taps play on for
// the rest of the frames. It fails on a body holding not-a-number or on
// resident memory that keeps growing after the first play, and prints a
// digest of the final state that the same seed must reproduce.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "SimApp.h"
#include "core/InputScript.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofUtils.h"
#include "screens/GameplayScreen.h"
#include "screens/MenuScreen.h"

using namespace Brinmoor;
using namespace Brinmoor::Sim;

namespace {

constexpr int windowWidth = 960;
constexpr int windowHeight = 640;
// Growth of the resident set in play after the first play that still counts
// as flat: allocator slack, not a leak of levels (one level is far larger).
constexpr double flatMegabytes = 24;

// splitmix64: the same taps from the same seed on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int between(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

private:
    std::uint64_t state;
};

// Resident memory of what is alive: memory the allocator only keeps for
// later (freed by one thread and kept in another's arena) goes back first,
// so the figure follows what the game holds, not when the picture decoder
// happened to run.
double residentMegabytes() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                      (1024.0 * 1024.0)
                : 0;
}

bool bodiesAreNumbers(const SimApp& app) {
    const GameplayScreen* game = app.gameplay();
    if (game == nullptr) return true;
    const PhysicsWorld& physics = game->world.physics;
    for (int b = 0; b < physics.bodyCount; ++b) {
        const RigidBody& body = physics.bodies[static_cast<std::size_t>(b)];
        for (const Vector* v : {&body.position, &body.momentum, &body.velocity})
            if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z)) return false;
    }
    return true;
}

int usage() {
    std::cerr << "Usage: brinmoor-soak --replay FILE [--frames N] [--seed S] [--data DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 1'000'000;
    std::uint64_t seed = 1;
    std::string replayPath;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        char* end = nullptr;
        if (option == "--frames") {
            frames = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || frames < 1 || frames > 100'000'000) return usage();
        } else if (option == "--seed") {
            seed = std::strtoull(value.c_str(), &end, 10);
            if (*end != '\0') return usage();
        } else if (option == "--replay") {
            replayPath = value;
        } else if (option == "--data") {
            ofSetDataPathRoot(value);
        } else {
            return usage();
        }
    }
    std::vector<InputEvent> replay;
    {
        std::ifstream in(replayPath);
        ScriptError error;
        if (!in || !InputScript::parse(in, replay, error) || replay.empty()) {
            std::cerr << "brinmoor-soak: cannot use the replay \"" << replayPath << "\"" << std::endl;
            return 2;
        }
    }
    // Replays until this frame, random play after it.
    const long replayUntil = frames * 6 / 10;

    Random random(seed);
    ofAppHeadlessWindow window;
    ofSetupOpenGL(&window, windowWidth, windowHeight, OF_WINDOW);
    SimApp app;
    window.begin(&app);

    int plays = 0, completed = 0, menuReturns = 0, overlays = 0;
    // Resident memory where one play looks like the next: in play at the
    // level's end, which later plays must keep level with the first (a
    // leaked level would add tens of megabytes a play), and on the menu
    // after it, reported only: what the allocator can hand back there
    // depends on the order of the last frees.
    double firstInPlay = 0, largestInPlay = 0, firstOnMenu = 0, largestOnMenu = 0;
    bool replaying = false;
    int cycleStart = 0;
    int nextTap = random.between(10, 60);
    int releaseAt = -1;
    while (app.frameNumber < frames) {
        const int next = app.frameNumber + 1;
        const bool onMenu =
            app.phase() == Phase::Menu && !app.game.menu.entries.empty() && app.game.menu.state == Active;
        if (onMenu && next >= cycleStart) {
            // A new play: the replay, shifted to start here, or the player's own.
            replaying = next < replayUntil;
            const int shift = next + random.between(0, 30) - replay.front().frame;
            if (replaying) {
                for (const InputEvent& e : replay) {
                    InputEvent moved = e;
                    moved.frame = e.frame + shift;
                    app.schedule(moved);
                }
            } else {
                app.schedule({next, InputEvent::Kind::Key, 13, 0, 0});
                app.schedule({next + 1, InputEvent::Kind::KeyUp, 13, 0, 0});
            }
            cycleStart = replaying ? replay.back().frame + shift + 60 : next + 2;
            ++plays;
        }
        // Random taps: everywhere in random play; in a replay only where the
        // game takes a press without moving anything.
        const Phase phase = app.phase();
        const bool harmless = phase == Phase::Intro && app.gameplay() != nullptr &&
                              app.frameNumber - app.gameplay()->world.introStartFrame < 1000;
        if (releaseAt == next) {
            app.schedule({next, InputEvent::Kind::Release, 0, 0, 0});
            releaseAt = -1;
        } else if (next >= nextTap && releaseAt < 0) {
            if (!replaying || harmless) {
                app.schedule({next, InputEvent::Kind::Press, 0, random.between(1, windowWidth - 2),
                              random.between(1, windowHeight - 2)});
                releaseAt = next + random.between(2, 6);
            }
            nextTap = next + random.between(20, 90);
        }
        window.runFrame();

        const unsigned happened = app.lastReport().milestones;
        if ((happened & OverlayShown) != 0) ++overlays;
        if ((happened & LevelCompleted) != 0) {
            ++completed;
            const double resident = residentMegabytes();
            if (completed == 1) firstInPlay = resident;
            largestInPlay = std::max(largestInPlay, resident);
            if (!replaying) {
                // The player's own play reached the pole: click back to the menu.
                app.schedule({app.frameNumber + 60, InputEvent::Kind::Press, 0, 480, 320});
                app.schedule({app.frameNumber + 61, InputEvent::Kind::Release, 0, 0, 0});
            }
        }
        if ((happened & MenuReturned) != 0) {
            ++menuReturns;
            const double resident = residentMegabytes();
            if (menuReturns == 1) firstOnMenu = resident;
            largestOnMenu = std::max(largestOnMenu, resident);
        }
        if (!bodiesAreNumbers(app)) {
            std::fprintf(stderr, "brinmoor-soak: a body holds not-a-number at frame %d\n", app.frameNumber);
            return 1;
        }
        if (app.frameNumber % 100'000 == 0) {
            const double resident = residentMegabytes();
            if (phase == Phase::Play && completed > 0) largestInPlay = std::max(largestInPlay, resident);
            std::fprintf(stderr, "soak: frame %d, %d plays, %d completed, %.1f MB resident\n",
                         app.frameNumber, plays, completed, resident);
        }
    }
    const double finalResident = residentMegabytes();
    if (app.phase() == Phase::Play && completed > 0) largestInPlay = std::max(largestInPlay, finalResident);
    std::printf(
        "frames %d, plays %d, levels completed %d, back on the menu %d, hints %d, melts %d\n"
        "resident in play at the first level end %.1f MB, largest in play after it %.1f MB\n"
        "resident on the menu after the first play %.1f MB, largest there after it %.1f MB, at the end %.1f "
        "MB\n"
        "final state %016llx\n",
        app.frameNumber, plays, completed, menuReturns, overlays, app.respawns, firstInPlay, largestInPlay,
        firstOnMenu, largestOnMenu, finalResident, static_cast<unsigned long long>(worldHash(app)));
    if (menuReturns == 0) {
        std::fprintf(stderr, "brinmoor-soak: no play came back to the menu; is the replay for this level?\n");
        return 1;
    }
    const double growth = largestInPlay - firstInPlay;
    if (growth > flatMegabytes) {
        std::fprintf(stderr, "brinmoor-soak: resident memory grew by %.1f MB after the first play\n", growth);
        return 1;
    }
    // The screens and levels outlive main; the kit lets them go safely.
    std::fflush(stdout);
    ofExit(0);
}
