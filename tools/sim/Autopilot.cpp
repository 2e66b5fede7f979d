#include "Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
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
};

// One state of the search: a game of its own, copied from the state it grew
// from, how it scored, the route's leg it follows and the events that led there.
struct Member {
    std::unique_ptr<SimApp> game;
    Result result;
    int leg = 0;
    std::vector<InputEvent> history;
};

// A frame of a searched game: drawing never changes the game, so none is drawn.
void runFrame(SimApp& game) {
    game.runFrameUnseen();
}

class Search {
public:
    Search(const Route& route, int beamWidth) : route(route), beam(beamWidth) {}

    // The first state: a copy of the game in its first play frame.
    void start(const SimApp& game, const std::vector<InputEvent>& prefix) {
        Member root{std::make_unique<SimApp>(game), Result(), 0, prefix};
        measure(root, false);
        current.push_back(std::move(root));
    }

    // One step of the beam; false when the search must stop.
    bool step() {
        std::vector<Member> children;
        for (const Member& m : current) {
            for (int c = 0; c <= noTap; ++c) {
                if (c == noTap && m.result.overlayUp) continue;
                Member child{std::make_unique<SimApp>(*m.game), Result(), m.leg, m.history};
                ++tried;
                expand(child, c);
                children.push_back(std::move(child));
            }
        }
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
        }
        return !current.empty();
    }

    // From the level's end: a click on the level-complete picture once it is
    // up, then on to the title menu. Its history is then the script.
    bool finish(Member& winner) {
        measure(winner, winner.result.overlayUp);  // the level's final score; the menu has none
        SimApp& game = *winner.game;
        InputEvent press;
        press.kind = InputEvent::Kind::Press;
        press.frame = game.frameNumber + 60;
        press.x = windowWidth / 2;
        press.y = windowHeight / 2;
        record(winner, press);
        InputEvent release;
        release.kind = InputEvent::Kind::Release;
        release.frame = press.frame + 1;
        record(winner, release);
        for (int i = 0; i < 600 && (game.reached & MenuReturned) == 0; ++i) runFrame(game);
        winner.result.frame = game.frameNumber;
        winner.result.menuReturned = (game.reached & MenuReturned) != 0;
        return winner.result.menuReturned;
    }

    std::vector<Member> current;
    long tried = 0;  // candidates simulated

private:
    static void record(Member& m, const InputEvent& e) {
        m.history.push_back(e);
        m.game->schedule(e);
    }

    // Where the snowflake is and how it is doing, scored.
    void measure(Member& m, bool overlayUp) {
        Result& r = m.result;
        const SimApp& game = *m.game;
        r.frame = game.frameNumber;
        r.respawns = game.respawns;
        r.overlayUp = overlayUp;
        r.levelComplete = (game.reached & LevelCompleted) != 0;
        r.menuReturned = (game.reached & MenuReturned) != 0;
        const GameplayScreen* level = game.gameplay();
        if (level == nullptr || level->world.snowflake.body == nullptr) return;
        const SnowflakeSprite& flake = level->world.snowflake;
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
        r.green = snowflakeGreen(*level);
        r.points = flake.score;
        r.progress = route.follow(cx, cy, m.leg, r.deviation);
        r.leg = m.leg;
        r.score = r.progress - deviationWeight * std::max(0.0, r.deviation - freeBand) -
                  heatWeight * (255 - r.green) - respawnPenalty * r.respawns;
        r.valid = true;
    }

    // A press that pushes the snowflake along direction `d`, kept inside the
    // window as a player's would be; false when the snowflake is too near the
    // window's edge for one.
    static bool pressFor(const SimApp& game, int d, InputEvent& press) {
        const GameplayScreen* level = game.gameplay();
        if (level == nullptr || level->world.snowflake.body == nullptr) return false;
        const SnowflakeSprite& flake = level->world.snowflake;
        const double angle = 2 * M_PI * d / directions;
        const double ux = std::cos(angle), uy = std::sin(angle);
        const int halfWidth = flake.width / 2;
        const int halfHeight = flake.height / 2;
        const double sx = flake.body->position.x + halfWidth - level->world.camera.x;
        const double sy = flake.body->position.y + halfHeight - level->world.camera.y;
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

    // Tries one candidate on the child's own game.
    void expand(Member& child, int candidate) {
        SimApp& game = *child.game;
        const int first = game.frameNumber + 1;
        if (candidate != noTap) {
            InputEvent press;
            press.frame = first;
            if (!pressFor(game, candidate, press)) return;
            record(child, press);
            InputEvent release;
            release.kind = InputEvent::Kind::Release;
            release.frame = first + 1;
            record(child, release);
        }
        bool overlayUp = false;
        for (int i = 0; i < stepFrames; ++i) {
            runFrame(game);
            const unsigned now = game.lastReport().milestones;
            if ((now & LevelCompleted) != 0) break;
            // A hint stops the world until it is clicked away: that click is
            // the next decision.
            if ((now & OverlayShown) != 0) {
                overlayUp = true;
                break;
            }
        }
        measure(child, overlayUp);
    }

    const Route& route;
    int beam;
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
    // Thousands of copies of the game are played; none is heard.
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
    const double planSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "autopilot: %s, a way of %d legs and %.0f px found over %ld grid cells in %.2f s\n",
                 game.gameplay()->levelData.title.c_str(), levelRoute.legCount(), levelRoute.length(),
                 planned, planSeconds);

    Search search(levelRoute, options.beamWidth > 0 ? options.beamWidth : defaultBeam);
    search.start(game, prefix);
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
        std::cerr << "brinmoor-sim: the autopilot found no way to the North Pole" << std::endl;
        return 1;
    }
    Member winner = std::move(search.current.front());
    search.current.clear();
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
