#include "Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <set>
#include <string>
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

// The star search (--stars) flies routes through the stars near the way to
// the goal, nearer ones first, with ever wider beams, until its budget of
// game frames is spent, and keeps the run that scored most. Counting frames,
// not seconds, makes the same budget find the same run on any machine.
constexpr int defaultBudget = 5000000;
// What a star is worth in pixels of progress, tried in this order: enough
// that the beam turns aside for one it can reach, never so much that it gives
// up the goal for it.
constexpr double starWeights[] = {300, 700};
// How far off the way to the goal a star may lie to be visited, tried in this
// order; and the beams each set of stars is flown with.
constexpr double detours[] = {0, 100, 200, 350, 550, 800, 1200, 1800, 1e9};
constexpr int starBeams[] = {4, 8, 16, 32, 64};
// A route aims at a star's middle, so reaching it means touching the star.
constexpr int starCore = 8;

struct Result {
    bool valid = false;
    bool levelComplete = false;
    bool menuReturned = false;
    bool overlayUp = false;
    int frame = 0;
    int playFrames = 0;  // the level's clock: frames it moved, not the intro, a pause or a hint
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
    // `stars`: what a star weighs against a pixel of progress; 0 for the
    // goal alone.
    Search(const Route& route, int beamWidth, double stars = 0)
        : route(route), beam(beamWidth), pointWeight(stars / SnowflakeSprite::starPoints) {}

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
    long tried = 0;      // candidates simulated
    long simulated = 0;  // game frames they played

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
        r.playFrames = level->playFrames;
        r.progress = route.follow(cx, cy, m.leg, r.deviation);
        r.leg = m.leg;
        r.score = r.progress - deviationWeight * std::max(0.0, r.deviation - freeBand) -
                  heatWeight * (255 - r.green) - respawnPenalty * r.respawns;
        if (pointWeight > 0) r.score += pointWeight * r.points;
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
            ++simulated;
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
    double pointWeight;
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

// Flies `route` from the game's first play frame until the goal, a give-up
// or `budget` game frames (0: no budget); true with the first state to reach
// the level's end in `winner`.
bool fly(Search& search, const SimApp& game, const std::vector<InputEvent>& prefix, const Route& route,
         long budget, bool log, Member& winner, int& steps) {
    search.start(game, prefix);
    double bestProgress = -1;
    int sinceBest = 0;
    steps = 0;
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
        if (budget > 0 && search.simulated >= budget) break;
        if (log && steps % 25 == 0) {
            std::fprintf(stderr, "autopilot: frame %d, leg %d, %.0f of %.0f px along the route, green %d\n",
                         lead.result.frame, lead.result.leg, lead.result.progress, route.length(),
                         lead.result.green);
        }
    }
    if (search.current.empty() || !search.current.front().result.levelComplete) return false;
    winner = std::move(search.current.front());
    search.current.clear();
    return true;
}

// Distance from (x, y) to the nearest point of the route, and how far along
// the route that point lies.
double offRoute(const Route& route, double x, double y, double& along) {
    const std::vector<Route::Point>& p = route.waypoints();
    double best = std::numeric_limits<double>::infinity();
    double start = 0;
    along = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const double dx = p[i + 1].x - p[i].x, dy = p[i + 1].y - p[i].y;
        const double length = std::hypot(dx, dy);
        double t = length > 0 ? ((x - p[i].x) * dx + (y - p[i].y) * dy) / (length * length) : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double distance = std::hypot(p[i].x + t * dx - x, p[i].y + t * dy - y);
        if (distance < best) {
            best = distance;
            along = start + t * length;
        }
        start += length;
    }
    return best;
}

// The way to the goal bent through every star within `detour` of it, in the
// order the way passes them; a star with no way to it is left out. `visited`
// tells how many stars were taken in. Empty when the goal cannot be reached.
Route starRoute(const FlightPlanner& planner, const FlightMap& map, const Route& goalRoute,
                const std::vector<Route::Point>& stars, double detour, int& visited) {
    std::vector<std::pair<double, std::size_t>> near;  // along the way, which star
    for (std::size_t i = 0; i < stars.size(); ++i) {
        double along = 0;
        if (offRoute(goalRoute, stars[i].x, stars[i].y, along) <= detour) near.emplace_back(along, i);
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    visited = static_cast<int>(near.size());
    const int halfWidth = map.flake.width / 2, halfHeight = map.flake.height / 2;
    std::vector<Route::Point> points;
    Box from = map.flake;
    const auto extend = [&](const std::vector<Route::Point>& way) {
        for (std::size_t k = points.empty() ? 0 : 1; k < way.size(); ++k) points.push_back(way[k]);
        from = Box{static_cast<int>(way.back().x) - halfWidth, static_cast<int>(way.back().y) - halfHeight,
                   map.flake.width, map.flake.height};
    };
    for (const auto& [along, i] : near) {
        const Box core{static_cast<int>(stars[i].x) - starCore / 2,
                       static_cast<int>(stars[i].y) - starCore / 2, starCore, starCore};
        const std::vector<Route::Point> way = planner.way(from, core);
        if (!way.empty()) extend(way);
    }
    const std::vector<Route::Point> last = planner.way(from, map.goal);
    if (last.empty()) return Route({});
    extend(last);
    return Route(points);
}

bool writeParScript(const std::string& path, const std::string& levelFile, const Member& run, int budget,
                    int tries, int stars) {
    std::ofstream out(path);
    if (!out) return false;
    const Result& end = run.result;
    // The clock's m:ss.cc at 60 frames a second.
    const int centis = end.playFrames * 100 / 60;
    char time[32];
    std::snprintf(time, sizeof time, "%d:%02d.%02d", centis / 6000, centis / 100 % 60, centis % 100);
    out << "# brinmoor-sim par run written by --autopilot --stars: "
        << (levelFile.empty() ? "the title menu, the level," : "the level from its intro,") << "\n"
        << "# its end after " << end.playFrames << " play frames (time " << time << ", score " << end.points
        << "), back to the menu in " << end.frame << " frames;\n"
        << "# the best of " << tries << " flights within a budget of " << budget << " frames (" << stars
        << " stars in the level).\n";
    if (!levelFile.empty()) out << InputScript::formatLevel(levelFile) << "\n";
    for (const InputEvent& e : run.history) out << InputScript::format(e) << "\n";
    return static_cast<bool>(out);
}

// --stars: flights along the way to the goal and along ways through more and
// more of the stars near it, with wider and wider beams, until the budget is
// spent; the one that scores most (then the quickest) is written.
int findPar(const SimOptions& options, const std::string& levelFile, const SimApp& game,
            const std::vector<InputEvent>& prefix, const FlightMap& map, const Route& goalRoute,
            std::chrono::steady_clock::time_point started) {
    const int budget = options.budget > 0 ? options.budget : defaultBudget;
    std::vector<Route::Point> stars;
    for (const auto& o : game.gameplay()->levelData.obstacles)
        if (o.kind == ObjectKind::star) stars.push_back({o.x + o.width / 2.0, o.y + o.height / 2.0});
    const FlightPlanner planner(map);
    std::vector<int> beams(std::begin(starBeams), std::end(starBeams));
    if (options.beamWidth > 0) beams = {options.beamWidth};

    long spent = 0;
    int tries = 0;
    bool found = false;
    Member best;
    for (const int beam : beams)
        for (const double weight : starWeights) {
            int lastVisited = -1;
            for (const double detour : detours) {
                if (spent >= budget) break;
                int visited = 0;
                const Route route =
                    detour == 0 ? goalRoute : starRoute(planner, map, goalRoute, stars, detour, visited);
                // A wider detour that takes in no more stars flies the same route.
                if (route.legCount() == 0 || visited == lastVisited) continue;
                lastVisited = visited;
                Search search(route, beam, weight);
                Member winner;
                int steps = 0;
                const bool finished = fly(search, game, prefix, route, budget - spent, false, winner, steps);
                spent += search.simulated;
                ++tries;
                std::fprintf(
                    stderr,
                    "autopilot: beam %d, a star worth %.0f px, through %d of %zu stars: %s (%ld of %d "
                    "frames spent)\n",
                    beam, weight, visited, stars.size(),
                    finished ? ("score " + std::to_string(winner.result.points) + " in " +
                                std::to_string(winner.result.playFrames) + " play frames")
                                   .c_str()
                             : "no way to the end",
                    spent, budget);
                if (finished && (!found || winner.result.points > best.result.points ||
                                 (winner.result.points == best.result.points &&
                                  winner.result.playFrames < best.result.playFrames))) {
                    best = std::move(winner);
                    found = true;
                }
            }
        }
    if (!found) {
        std::cerr << "brinmoor-sim: the autopilot found no way to the North Pole within its budget"
                  << std::endl;
        return 1;
    }
    Search closing(goalRoute, 1);
    if (!closing.finish(best)) {
        std::cerr << "brinmoor-sim: the level was completed but the click back to the menu failed"
                  << std::endl;
        return 1;
    }
    if (!writeParScript(options.recordPath, levelFile, best, budget, tries, static_cast<int>(stars.size()))) {
        std::cerr << "brinmoor-sim: cannot write \"" << options.recordPath << "\"" << std::endl;
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(
        stderr,
        "brinmoor-sim: par %d in %d play frames, back on the menu at frame %d; %d flights, %ld of %d "
        "frames, %.1f s\n",
        best.result.points, best.result.playFrames, best.result.frame, tries, spent, budget, seconds);
    return 0;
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

    if (options.stars) return findPar(options, levelFile, game, prefix, map, levelRoute, started);
    Search search(levelRoute, options.beamWidth > 0 ? options.beamWidth : defaultBeam);
    Member winner;
    int steps = 0;
    if (!fly(search, game, prefix, levelRoute, 0, true, winner, steps)) {
        std::cerr << "brinmoor-sim: the autopilot found no way to the North Pole" << std::endl;
        return 1;
    }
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
