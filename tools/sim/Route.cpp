#include "Route.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// Snowflake centres along the level's open lanes, from the flight plan the
// level was built to (tools/content/ROUTE.md): the top lane to the right,
// down the shaft to the ice cube, back left along the middle lane, down the
// left hall and right along the bottom lane to the North Pole.
Route Route::firstLevel() {
    return Route({{284, 164},
                  {1300, 235},
                  {1680, 300},
                  {2100, 215},
                  {2560, 90},
                  {3050, 220},
                  {3050, 850},
                  {3050, 1160},
                  {2780, 1130},
                  {2600, 1000},
                  {2240, 920},
                  {1700, 1000},
                  {1500, 1500},
                  {1420, 1690},
                  {1760, 1680},
                  {3000, 1660},
                  {3840, 1660}});
}

}  // namespace Brinmoor::Sim
