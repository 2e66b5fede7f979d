#pragma once

#include <vector>

namespace Brinmoor::Sim {

// A path through a level as straight legs between waypoints, and how far
// along it a point has come. Points are followed from leg to leg, so a place
// the path passes twice (down a shaft and back past it) counts by where the
// follower is on the path, not only by where it is in the level.
class Route {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };

    explicit Route(std::vector<Point> waypoints);

    // Distance along the route of the point nearest to (x, y) on the leg
    // `leg` or its neighbours (one back, two ahead); `leg` moves to that leg
    // and `deviation` is the distance from the route.
    double follow(double x, double y, int& leg, double& deviation) const;

    double length() const { return total; }
    int legCount() const { return static_cast<int>(starts.size()); }

    // The first level's route, snowflake centres from its start to the pole.
    static Route firstLevel();

private:
    std::vector<Point> points;
    std::vector<double> starts;  // distance along the route where each leg starts
    double total = 0;
};

}  // namespace Brinmoor::Sim
