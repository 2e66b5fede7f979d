#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Brinmoor {
class LevelData;
}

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

    const std::vector<Point>& waypoints() const { return points; }

private:
    std::vector<Point> points;
    std::vector<double> starts;  // distance along the route where each leg starts
    double total = 0;
};

// A rectangle in level pixels.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a level looks like to someone planning a flight through it: which
// pixels are solid and where it hurts or bounces.
struct FlightMap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> solid;  // width * height, 1 where the snowflake makes contact
    std::vector<Box> hazards;         // fire, smoke over its whole climb, trees, shovels
    Box flake;                        // the snowflake at its start
    Box goal;                         // the North Pole

    bool isSolid(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ||
               solid[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)] != 0;
    }
};

// Reads the level's collision pictures (its map tiles, through the data
// folder) and objects; false with one line in `error` when the level cannot
// be planned (no North Pole, tiles that do not load).
bool loadFlightMap(const LevelData& level, FlightMap& map, std::string& error);

// Ways for the snowflake between places of one level, over a coarse grid
// worked out once: where the snowflake's box fits, how far from walls, and
// what is near a hazard. Holds a reference to the map it was made from.
class FlightPlanner {
public:
    explicit FlightPlanner(const FlightMap& map);

    // Snowflake centres from a snowflake-sized box at `from` (or the nearest
    // open place to it) until the snowflake's box overlaps `to`, planned as
    // planRoute plans; empty when there is no way.
    std::vector<Route::Point> way(const Box& from, const Box& to, long* cells = nullptr) const;

private:
    const FlightMap& map;
    int gw = 0;
    int gh = 0;
    std::vector<std::uint8_t> open;  // the snowflake's box fits with its top left in the cell
    std::vector<int> clearance;      // cells to the nearest place it does not fit, up to a reach
    std::vector<std::uint8_t> hot;   // near a hazard
};

// A way for the snowflake from its start into the goal, as snowflake centres:
// the shortest path over a coarse grid of places where the snowflake's box
// fits, kept away from walls where there is room and dearly away from
// hazards, straightened where the line of sight allows. Empty when the goal
// cannot be reached. `cells` tells how many grid cells were searched.
Route planRoute(const FlightMap& map, long* cells = nullptr);

}  // namespace Brinmoor::Sim
