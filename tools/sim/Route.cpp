#include "Route.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "level/LevelData.h"
#include "platform/ofImage.h"
#include "platform/ofPixels.h"

namespace Brinmoor::Sim {

Route::Route(std::vector<Point> waypoints) : points(std::move(waypoints)) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        starts.push_back(total);
        total += std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
    }
}

double Route::follow(double x, double y, int& leg, double& deviation) const {
    if (starts.empty()) {
        deviation = 0;
        return 0;
    }
    const int last = legCount() - 1;
    const int from = std::clamp(leg - 1, 0, last);
    const int to = std::clamp(leg + 2, 0, last);
    double best = std::numeric_limits<double>::infinity();
    double progress = 0;
    for (int i = from; i <= to; ++i) {
        const Point& a = points[static_cast<std::size_t>(i)];
        const Point& b = points[static_cast<std::size_t>(i) + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double lengthSquared = dx * dx + dy * dy;
        double t = lengthSquared > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / lengthSquared : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double distance = std::hypot(a.x + t * dx - x, a.y + t * dy - y);
        // On a tie (a corner) the later leg wins, so the follower moves on.
        if (distance <= best) {
            best = distance;
            leg = i;
            progress = starts[static_cast<std::size_t>(i)] + t * std::sqrt(lengthSquared);
        }
    }
    deviation = best;
    return progress;
}

namespace {

// The planner's grid: a cell is this many pixels on a side. Small enough to
// find the narrow shafts (two snowflakes wide), coarse enough to plan a whole
// level in a blink.
constexpr int cellSize = 8;
// The contact threshold on alpha, as the game's pixel masks take it.
constexpr int solidAlpha = 200;
// Smoke climbs this far above where it is placed before it starts again.
constexpr int smokeClimb = 119;
// Obstacle kinds the snowflake is hurt by or bounces off (the heater has no
// sprite, a star is welcome).
constexpr ObjectKind hazardKinds[] = {ObjectKind::smoke, ObjectKind::fire, ObjectKind::shovel,
                                      ObjectKind::snowtree, ObjectKind::tree};
constexpr ObjectKind northPoleKinds[] = {ObjectKind::northpole, ObjectKind::northpole2};
// What a step costs beyond its length: near a wall (within `wallReach`
// cells) and inside a hazard's box, so the way keeps to the middle of open
// space and goes past hot things only when there is no other.
constexpr int wallReach = 6;
constexpr double wallWeight = 3.0;
constexpr double hazardWeight = 60.0;
constexpr int hazardMargin = 8;

bool overlaps(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

template <std::size_t N>
bool kindIn(ObjectKind kind, const ObjectKind (&kinds)[N]) {
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

}  // namespace

bool loadFlightMap(const LevelData& level, FlightMap& map, std::string& error) {
    map = FlightMap();
    if (!level.isPlayable() || level.title.empty()) {
        error = "the level did not load well enough to plan a flight";
        return false;
    }
    const int width = static_cast<int>(level.levelWidth);
    const int height = static_cast<int>(level.levelHeight);
    const int tileWidth = static_cast<int>(level.tileWidth);
    const int tileHeight = static_cast<int>(level.tileHeight);
    map.width = width;
    map.height = height;
    map.solid.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // The tiles the game lays out: whole ones only, as it does.
    for (int r = 0; r < height / tileHeight; ++r)
        for (int c = 0; c < width / tileWidth; ++c) {
            const std::string path =
                "Levels//" + level.title + "//map" + std::to_string(r) + std::to_string(c) + ".png";
            ofImage picture;
            if (!picture.loadImage(path)) continue;  // drawn without it, and nothing to touch there
            const ofPixels& px = picture.getPixelsRef();
            const int pw = px.getWidth(), ph = px.getHeight();
            if (pw <= 0 || ph <= 0) continue;
            for (int y = 0; y < tileHeight; ++y)
                for (int x = 0; x < tileWidth; ++x) {
                    // The picture is stretched over its tile.
                    const int sx = x * pw / tileWidth, sy = y * ph / tileHeight;
                    if (px.getColor(sx, sy).a < solidAlpha) continue;
                    const std::size_t at =
                        static_cast<std::size_t>(r * tileHeight + y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(c * tileWidth + x);
                    map.solid[at] = 1;
                }
        }
    for (const auto& o : level.obstacles) {
        if (!kindIn(o.kind, hazardKinds)) continue;
        const int climb = o.kind == ObjectKind::smoke ? smokeClimb : 0;
        map.hazards.push_back({o.x, o.y - climb, o.width, o.height + climb});
    }
    map.flake = {level.startX, level.startY, static_cast<int>(level.snowflakeWidth),
                 static_cast<int>(level.snowflakeHeight)};
    for (const auto& c : level.checkpoints)
        if (kindIn(c.kind, northPoleKinds)) {
            map.goal = {c.x, c.y, c.width, c.height};
            return true;
        }
    error = "the level has no North Pole to fly to";
    return false;
}

Route planRoute(const FlightMap& map, long* cells) {
    if (cells != nullptr) *cells = 0;
    if (map.width <= 0 || map.height <= 0 || map.flake.width <= 0 || map.flake.height <= 0) return Route({});
    const int gw = (map.width + cellSize - 1) / cellSize;
    const int gh = (map.height + cellSize - 1) / cellSize;
    const auto index = [gw](int gx, int gy) {
        return static_cast<std::size_t>(gy) * static_cast<std::size_t>(gw) + static_cast<std::size_t>(gx);
    };

    // Prefix sums of blocked cells, so a snowflake-sized block is one lookup.
    std::vector<int> sum(static_cast<std::size_t>(gw + 1) * static_cast<std::size_t>(gh + 1), 0);
    const auto at = [gw](int gx, int gy) {
        return static_cast<std::size_t>(gy) * static_cast<std::size_t>(gw + 1) + static_cast<std::size_t>(gx);
    };
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            bool blocked = false;
            for (int y = gy * cellSize; y < (gy + 1) * cellSize && !blocked; ++y)
                for (int x = gx * cellSize; x < (gx + 1) * cellSize && !blocked; ++x)
                    blocked = map.isSolid(x, y);
            sum[at(gx + 1, gy + 1)] =
                (blocked ? 1 : 0) + sum[at(gx, gy + 1)] + sum[at(gx + 1, gy)] - sum[at(gx, gy)];
        }
    // A place is an anchor cell whose snowflake-sized block of cells is free.
    const int n = (map.flake.width + cellSize - 1) / cellSize;
    const int m = (map.flake.height + cellSize - 1) / cellSize;
    std::vector<std::uint8_t> open(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
    for (int gy = 0; gy + m <= gh; ++gy)
        for (int gx = 0; gx + n <= gw; ++gx)
            open[index(gx, gy)] =
                sum[at(gx + n, gy + m)] - sum[at(gx, gy + m)] - sum[at(gx + n, gy)] + sum[at(gx, gy)] == 0;

    // Distance in cells to the nearest place the snowflake does not fit.
    std::vector<int> clearance(open.size(), 0);
    std::queue<std::pair<int, int>> wave;
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            if (open[index(gx, gy)])
                clearance[index(gx, gy)] = wallReach;
            else
                wave.push({gx, gy});
        }
    while (!wave.empty()) {
        const auto [gx, gy] = wave.front();
        wave.pop();
        const int next = clearance[index(gx, gy)] + 1;
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int x = gx + dx[k], y = gy + dy[k];
            if (x < 0 || y < 0 || x >= gw || y >= gh || clearance[index(x, y)] <= next) continue;
            clearance[index(x, y)] = next;
            wave.push({x, y});
        }
    }
    const auto boxAt = [&map](int gx, int gy) {
        return Box{gx * cellSize, gy * cellSize, map.flake.width, map.flake.height};
    };
    std::vector<std::uint8_t> hot(open.size(), 0);
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            if (!open[index(gx, gy)]) continue;
            const Box b = boxAt(gx, gy);
            for (const Box& h : map.hazards) {
                const Box wide{h.x - hazardMargin, h.y - hazardMargin, h.width + 2 * hazardMargin,
                               h.height + 2 * hazardMargin};
                if (overlaps(b, wide)) {
                    hot[index(gx, gy)] = 1;
                    break;
                }
            }
        }

    // The start is the snowflake's own place, or the nearest open one to it.
    int sx = std::clamp(map.flake.x / cellSize, 0, gw - 1),
        sy = std::clamp(map.flake.y / cellSize, 0, gh - 1);
    if (!open[index(sx, sy)]) {
        int best = std::numeric_limits<int>::max();
        for (int gy = std::max(0, sy - 4); gy <= std::min(gh - 1, sy + 4); ++gy)
            for (int gx = std::max(0, sx - 4); gx <= std::min(gw - 1, sx + 4); ++gx)
                if (open[index(gx, gy)] && std::abs(gx - sx) + std::abs(gy - sy) < best) {
                    best = std::abs(gx - sx) + std::abs(gy - sy);
                    sx = gx;
                    sy = gy;
                }
        if (!open[index(sx, sy)]) return Route({});
    }

    std::vector<double> cost(open.size(), std::numeric_limits<double>::infinity());
    std::vector<int> from(open.size(), -1);
    using Entry = std::pair<double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    cost[index(sx, sy)] = 0;
    frontier.push({0, index(sx, sy)});
    std::size_t reached = open.size();
    long searched = 0;
    while (!frontier.empty()) {
        const auto [c, here] = frontier.top();
        frontier.pop();
        if (c > cost[here]) continue;
        ++searched;
        const int gx = static_cast<int>(here % static_cast<std::size_t>(gw));
        const int gy = static_cast<int>(here / static_cast<std::size_t>(gw));
        if (overlaps(boxAt(gx, gy), map.goal)) {
            reached = here;
            break;
        }
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = gx + dx, y = gy + dy;
                if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x >= gw || y >= gh || !open[index(x, y)])
                    continue;
                // A diagonal step must not cut a corner.
                if (dx != 0 && dy != 0 && (!open[index(gx + dx, gy)] || !open[index(gx, gy + dy)])) continue;
                const std::size_t there = index(x, y);
                const double step =
                    (dx != 0 && dy != 0 ? std::sqrt(2.0) : 1.0) *
                    (1.0 + wallWeight / (1.0 + clearance[there]) + (hot[there] ? hazardWeight : 0.0));
                if (c + step < cost[there]) {
                    cost[there] = c + step;
                    from[there] = static_cast<int>(here);
                    frontier.push({c + step, there});
                }
            }
    }
    if (cells != nullptr) *cells = searched;
    if (reached == open.size()) return Route({});

    std::vector<std::size_t> path;
    for (int i = static_cast<int>(reached); i >= 0; i = from[static_cast<std::size_t>(i)])
        path.push_back(static_cast<std::size_t>(i));
    std::reverse(path.begin(), path.end());

    // Straighten: from each kept place, the farthest one still in sight along
    // open, cool places no nearer a wall than the path itself went.
    const auto sight = [&](std::size_t a, std::size_t b) {
        int need = wallReach;
        for (std::size_t k = a; k <= b; ++k) need = std::min(need, clearance[path[k]]);
        const int ax = static_cast<int>(path[a] % static_cast<std::size_t>(gw)),
                  ay = static_cast<int>(path[a] / static_cast<std::size_t>(gw));
        const int bx = static_cast<int>(path[b] % static_cast<std::size_t>(gw)),
                  by = static_cast<int>(path[b] / static_cast<std::size_t>(gw));
        const int steps = std::max(std::abs(bx - ax), std::abs(by - ay)) * 2 + 1;
        for (int k = 0; k <= steps; ++k) {
            const double x = ax + (bx - ax) * static_cast<double>(k) / steps;
            const double y = ay + (by - ay) * static_cast<double>(k) / steps;
            // Between grid places the box spans the places on either side.
            for (const int gx : {static_cast<int>(std::floor(x)), static_cast<int>(std::ceil(x))})
                for (const int gy : {static_cast<int>(std::floor(y)), static_cast<int>(std::ceil(y))}) {
                    const std::size_t i = index(gx, gy);
                    if (!open[i] || hot[i] > hot[path[a]] + hot[path[b]] || clearance[i] < need) return false;
                }
        }
        return true;
    };
    // Whole-pixel halves, as the game takes the snowflake's centre.
    const int halfW = map.flake.width / 2, halfH = map.flake.height / 2;
    std::vector<Route::Point> waypoints{
        {static_cast<double>(map.flake.x + halfW), static_cast<double>(map.flake.y + halfH)}};
    for (std::size_t a = 0; a + 1 < path.size();) {
        std::size_t b = a + 1;
        while (b + 1 < path.size() && sight(a, b + 1)) ++b;
        const int gx = static_cast<int>(path[b] % static_cast<std::size_t>(gw));
        const int gy = static_cast<int>(path[b] / static_cast<std::size_t>(gw));
        waypoints.push_back(
            {static_cast<double>(gx * cellSize + halfW), static_cast<double>(gy * cellSize + halfH)});
        a = b;
    }
    return Route(waypoints);
}

}  // namespace Brinmoor::Sim
