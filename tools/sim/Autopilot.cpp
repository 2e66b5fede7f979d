#include "Autopilot.h"

#include <semaphore.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <new>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "Route.h"
#include "SimApp.h"
#include "core/InputScript.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofSoundPlayer.h"
#include "screens/GameplayScreen.h"

namespace Brinmoor::Sim {

namespace {

constexpr int enterKey = 13;
constexpr int windowWidth = 960;
constexpr int windowHeight = 640;

// The search: every `stepFrames` frames each state of the beam tries no tap
// and a tap in each of `directions` directions; the best distinct outcomes
// form the next beam.
constexpr int directions = 8;
constexpr int noTap = directions;
constexpr int stepFrames = 8;
constexpr int defaultBeam = 4;
constexpr int maxPlayFrames = 20000;
constexpr int giveUpSteps = 250;  // steps without a new best progress
// How far from the snowflake's centre the press goes: far enough that the
// camera moving a few pixels before the press is read barely turns it.
constexpr double pressReach = 120;
constexpr double minimumReach = 24;

// What a score weighs: progress in pixels along the route, minus distance
// from it beyond a free band, minus heat, and a melt outweighs everything.
constexpr double freeBand = 40;
constexpr double deviationWeight = 1.0;
constexpr double heatWeight = 4.0;
constexpr double respawnPenalty = 1e6;

// Shared memory between the coordinator and the searching processes.
constexpr int slotCount = 4096;
constexpr int queueSize = 64;
constexpr int maxNewEvents = 4;
constexpr int answerSeconds = 120;  // the coordinator's patience with one expansion
constexpr int idleSeconds = 60;     // a state nobody asks about for this long ends

enum class Op : int { Expand, Finish, Exit };

struct Command {
    Op op = Op::Exit;
    int candidate = 0;
    int child = 0;
};

struct Result {
    bool valid = false;
    bool levelComplete = false;
    bool menuReturned = false;
    bool overlayUp = false;
    int frame = 0;
    int leg = 0;
    int respawns = 0;
    int green = 255;
    int points = 0;
    int x = 0;
    int y = 0;
    double vx = 0;
    double vy = 0;
    double progress = 0;
    double deviation = 0;
    double score = 0;
    int newEvents = 0;
    InputEvent events[maxNewEvents];
};

struct Slot {
    sem_t command;
    sem_t done;
    Command queue[queueSize];
    Result result;
};

Slot* slots = nullptr;

// The game in this process: the coordinator's, then each searching process's own copy.
SimApp* app = nullptr;
ofAppHeadlessWindow* window = nullptr;
const Route* route = nullptr;
int leg = 0;
bool overlayUp = false;

bool waitFor(sem_t* semaphore, int seconds) {
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += seconds;
    while (sem_timedwait(semaphore, &deadline) != 0)
        if (errno != EINTR) return false;
    return true;
}

void record(Result& r, const InputEvent& e) {
    if (r.newEvents < maxNewEvents) r.events[r.newEvents++] = e;
    app->schedule(e);
}

// Where the snowflake is and how it is doing, scored.
void measure(Result& r) {
    r.frame = app->frameNumber;
    r.respawns = app->respawns;
    r.overlayUp = overlayUp;
    r.levelComplete = (app->reached & LevelCompleted) != 0;
    r.menuReturned = (app->reached & MenuReturned) != 0;
    const GameplayScreen* game = app->gameplay();
    if (game == nullptr || game->world.snowflake.body == nullptr) return;
    const SnowflakeSprite& flake = game->world.snowflake;
    const RigidBody& body = *flake.body;
    // Whole-pixel halves, as the game takes the snowflake's centre.
    const int halfWidth = flake.width / 2;
    const int halfHeight = flake.height / 2;
    const double cx = body.position.x + halfWidth;
    const double cy = body.position.y + halfHeight;
    r.x = flake.x;
    r.y = flake.y;
    r.vx = body.velocity.x;
    r.vy = body.velocity.y;
    r.green = snowflakeGreen(*game);
    r.points = flake.score;
    r.progress = route->follow(cx, cy, leg, r.deviation);
    r.leg = leg;
    r.score = r.progress - deviationWeight * std::max(0.0, r.deviation - freeBand) -
              heatWeight * (255 - r.green) - respawnPenalty * r.respawns;
    r.valid = true;
}

// A press that pushes the snowflake along direction `d`, kept inside the
// window as a player's would be; false when the snowflake is too near the
// window's edge for one.
bool pressFor(int d, InputEvent& press) {
    const GameplayScreen* game = app->gameplay();
    if (game == nullptr || game->world.snowflake.body == nullptr) return false;
    const SnowflakeSprite& flake = game->world.snowflake;
    const double angle = 2 * M_PI * d / directions;
    const double ux = std::cos(angle), uy = std::sin(angle);
    const int halfWidth = flake.width / 2;
    const int halfHeight = flake.height / 2;
    const double sx = flake.body->position.x + halfWidth - game->world.camera.x;
    const double sy = flake.body->position.y + halfHeight - game->world.camera.y;
    for (double reach = pressReach; reach >= minimumReach; reach -= 8) {
        // The push goes away from the pressed point.
        const int px = static_cast<int>(std::lround(sx - ux * reach));
        const int py = static_cast<int>(std::lround(sy - uy * reach));
        if (px >= 1 && px < windowWidth - 1 && py >= 1 && py < windowHeight - 1) {
            press.kind = InputEvent::Kind::Press;
            press.x = px;
            press.y = py;
            return true;
        }
    }
    return false;
}

// Tries one candidate from this process's state.
void expand(int candidate, Result& r) {
    const int first = app->frameNumber + 1;
    if (candidate != noTap) {
        InputEvent press;
        press.frame = first;
        if (!pressFor(candidate, press)) return;
        record(r, press);
        InputEvent release;
        release.kind = InputEvent::Kind::Release;
        release.frame = first + 1;
        record(r, release);
    }
    overlayUp = false;
    for (int i = 0; i < stepFrames; ++i) {
        window->runFrame();
        const unsigned now = app->lastReport().milestones;
        if ((now & LevelCompleted) != 0) break;
        // A hint stops the world until it is clicked away: that click is
        // the next decision.
        if ((now & OverlayShown) != 0) {
            overlayUp = true;
            break;
        }
    }
    measure(r);
}

// From the level's end: a click on the level-complete picture once it is
// up, then on to the title menu.
void finish(Result& r) {
    measure(r);  // the level's final score; the menu has none
    InputEvent press;
    press.kind = InputEvent::Kind::Press;
    press.frame = app->frameNumber + 60;
    press.x = windowWidth / 2;
    press.y = windowHeight / 2;
    record(r, press);
    InputEvent release;
    release.kind = InputEvent::Kind::Release;
    release.frame = press.frame + 1;
    record(r, release);
    for (int i = 0; i < 600 && (app->reached & MenuReturned) == 0; ++i) window->runFrame();
    r.frame = app->frameNumber;
    r.menuReturned = (app->reached & MenuReturned) != 0;
}

// A searching process: waits for commands on its slot and forks a child for
// each candidate; the child carries on as the process of the new state.
[[noreturn]] void serve(int slot) {
    int read = 0;
    for (;;) {
        if (!waitFor(&slots[slot].command, idleSeconds)) _exit(0);
        const Command c = slots[slot].queue[read++ % queueSize];
        if (c.op == Op::Exit) _exit(0);
        const pid_t pid = fork();
        if (pid < 0) {
            slots[c.child].result = Result();
            sem_post(&slots[c.child].done);
            continue;
        }
        if (pid > 0) continue;
        Result& r = slots[c.child].result;
        r = Result();
        if (c.op == Op::Expand)
            expand(c.candidate, r);
        else
            finish(r);
        sem_post(&slots[c.child].done);
        slot = c.child;
        read = 0;
    }
}

struct Member {
    int slot = 0;
    Result result;
    std::vector<InputEvent> history;
};

class Coordinator {
public:
    explicit Coordinator(int beamWidth) : beam(beamWidth) {}

    // Starts the searching process of the first play frame.
    bool start(const std::vector<InputEvent>& prefix) {
        void* shared = mmap(nullptr, sizeof(Slot) * slotCount, PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED) return false;
        slots = static_cast<Slot*>(shared);
        for (int i = 0; i < slotCount; ++i) {
            new (&slots[i]) Slot();
            sem_init(&slots[i].command, 1, 0);
            sem_init(&slots[i].done, 1, 0);
        }
        // Finished searching processes are reaped by the system.
        std::signal(SIGCHLD, SIG_IGN);
        Member root{allocate(), Result(), prefix};
        measure(root.result);
        const pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) serve(root.slot);
        current.push_back(root);
        return true;
    }

    // One step of the beam; false when the search must stop.
    bool step() {
        std::vector<Member> children;
        for (const Member& m : current) {
            for (int c = 0; c <= noTap; ++c) {
                if (c == noTap && m.result.overlayUp) continue;
                Member child{allocate(), Result(), m.history};
                send(m.slot, {Op::Expand, c, child.slot});
                ++tried;
                children.push_back(std::move(child));
            }
        }
        if (!collect(children)) return false;
        for (const Member& m : current) send(m.slot, {Op::Exit, 0, 0});
        current.clear();

        std::stable_sort(children.begin(), children.end(), [](const Member& a, const Member& b) {
            if (a.result.levelComplete != b.result.levelComplete) return a.result.levelComplete;
            return a.result.score > b.result.score;
        });
        std::set<std::tuple<int, int, long, long, bool, int>> seen;
        for (Member& child : children) {
            const Result& r = child.result;
            const auto key = std::make_tuple(r.x / 3, r.y / 3, std::lround(r.vx), std::lround(r.vy),
                                             r.overlayUp, r.green / 8);
            if (r.valid && static_cast<int>(current.size()) < beam && seen.insert(key).second)
                current.push_back(std::move(child));
            else
                send(child.slot, {Op::Exit, 0, 0});
        }
        return !current.empty();
    }

    // Clicks the winner back to the menu; its history is then the script.
    bool finish(Member& winner) {
        std::vector<Member> one{Member{allocate(), Result(), winner.history}};
        send(winner.slot, {Op::Finish, 0, one[0].slot});
        if (!collect(one)) return false;
        send(winner.slot, {Op::Exit, 0, 0});
        send(one[0].slot, {Op::Exit, 0, 0});
        winner = std::move(one[0]);
        return winner.result.menuReturned;
    }

    void stop() {
        for (const Member& m : current) send(m.slot, {Op::Exit, 0, 0});
        current.clear();
    }

    std::vector<Member> current;
    long tried = 0;  // candidates simulated

private:
    int allocate() {
        // Round robin over many slots: a slot comes back long after the
        // process that had it has read its last command and ended.
        const int slot = nextSlot;
        nextSlot = (nextSlot + 1) % slotCount;
        sem_destroy(&slots[slot].command);
        sem_destroy(&slots[slot].done);
        sem_init(&slots[slot].command, 1, 0);
        sem_init(&slots[slot].done, 1, 0);
        written[slot] = 0;
        return slot;
    }

    void send(int slot, const Command& c) {
        slots[slot].queue[written[slot]++ % queueSize] = c;
        sem_post(&slots[slot].command);
    }

    bool collect(std::vector<Member>& children) {
        for (Member& child : children) {
            if (!waitFor(&slots[child.slot].done, answerSeconds)) {
                std::cerr << "brinmoor-sim: a search process stopped answering" << std::endl;
                return false;
            }
            child.result = slots[child.slot].result;
            for (int i = 0; i < child.result.newEvents; ++i) child.history.push_back(child.result.events[i]);
        }
        return true;
    }

    int beam;
    int nextSlot = 0;
    std::vector<int> written = std::vector<int>(slotCount, 0);
};

bool writeScript(const std::string& path, const std::string& levelFile, const std::vector<InputEvent>& events,
                 const Result& end, double seconds) {
    std::ofstream out(path);
    if (!out) return false;
    out << "# brinmoor-sim input script written by --autopilot: "
        << (levelFile.empty() ? "the title menu, the level," : "the level from its intro,") << "\n"
        << "# and back to the menu in " << end.frame << " frames (score " << end.points << "), found in "
        << std::lround(seconds) << " s.\n";
    if (!levelFile.empty()) out << InputScript::formatLevel(levelFile) << "\n";
    for (const InputEvent& e : events) out << InputScript::format(e) << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int runAutopilot(const SimOptions& options, const std::string& levelFile) {
    if (options.recordPath.empty()) {
        std::cerr << "brinmoor-sim: --autopilot needs --record FILE for the script it finds" << std::endl;
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    // Searching forks the running game; an audio device's thread would not follow.
    ofSoundDisableDevice();

    // "Play" on the title menu, unless the level starts by itself.
    std::vector<InputEvent> prefix;
    if (levelFile.empty()) {
        prefix.push_back({2, InputEvent::Kind::Key, enterKey, 0, 0});
        prefix.push_back({3, InputEvent::Kind::KeyUp, enterKey, 0, 0});
    }
    ofAppHeadlessWindow headless;
    ofSetupOpenGL(&headless, windowWidth, windowHeight, OF_WINDOW);
    SimApp game(prefix);
    if (!options.playerFolder.empty()) game.game.files.scores.useFolder(options.playerFolder);
    game.level = levelFile;
    app = &game;
    window = &headless;
    headless.begin(&game);
    while (game.phase() != Phase::Play && game.frameNumber < 5000) headless.runFrame();
    if (game.phase() != Phase::Play) {
        std::cerr << "brinmoor-sim: the level never started; is the data folder complete?" << std::endl;
        return 1;
    }
    // The way to steer along, worked out from the level being played.
    FlightMap map;
    std::string error;
    if (!loadFlightMap(game.gameplay()->levelData, map, error)) {
        std::cerr << "brinmoor-sim: " << error << std::endl;
        return 1;
    }
    long planned = 0;
    const Route levelRoute = planRoute(map, &planned);
    if (levelRoute.legCount() == 0) {
        std::cerr << "brinmoor-sim: the autopilot sees no way from the start to the North Pole" << std::endl;
        return 1;
    }
    route = &levelRoute;
    const double planSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "autopilot: %s, a way of %d legs and %.0f px found over %ld grid cells in %.2f s\n",
                 game.gameplay()->levelData.title.c_str(), levelRoute.legCount(), levelRoute.length(),
                 planned, planSeconds);

    Coordinator search(options.beamWidth > 0 ? options.beamWidth : defaultBeam);
    if (!search.start(prefix)) {
        std::cerr << "brinmoor-sim: the search could not start its processes" << std::endl;
        return 1;
    }
    double bestProgress = -1;
    int sinceBest = 0;
    int steps = 0;
    while (search.step()) {
        ++steps;
        const Member& lead = search.current.front();
        if (lead.result.levelComplete) break;
        if (lead.result.progress > bestProgress + 1) {
            bestProgress = lead.result.progress;
            sinceBest = 0;
        } else if (++sinceBest > giveUpSteps) {
            break;
        }
        if (lead.result.frame - game.frameNumber > maxPlayFrames) break;
        if (steps % 25 == 0) {
            std::fprintf(stderr, "autopilot: frame %d, leg %d, %.0f of %.0f px along the route, green %d\n",
                         lead.result.frame, lead.result.leg, lead.result.progress, levelRoute.length(),
                         lead.result.green);
        }
    }
    if (search.current.empty() || !search.current.front().result.levelComplete) {
        search.stop();
        std::cerr << "brinmoor-sim: the autopilot found no way to the North Pole" << std::endl;
        return 1;
    }
    Member winner = search.current.front();
    search.current.erase(search.current.begin());
    search.stop();
    const int completeFrame = winner.result.frame;
    if (!search.finish(winner)) {
        std::cerr << "brinmoor-sim: the level was completed but the click back to the menu failed"
                  << std::endl;
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!writeScript(options.recordPath, levelFile, winner.history, winner.result, seconds)) {
        std::cerr << "brinmoor-sim: cannot write \"" << options.recordPath << "\"" << std::endl;
        return 2;
    }
    std::fprintf(stderr,
                 "brinmoor-sim: autopilot reached the North Pole at frame %d and the menu at frame %d "
                 "(%zu input events); search %.1f s, %d steps, %ld candidates tried\n",
                 completeFrame, winner.result.frame, winner.history.size(), seconds, steps, search.tried);
    return 0;
}

}  // namespace Brinmoor::Sim
