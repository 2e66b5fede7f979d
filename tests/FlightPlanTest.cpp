// The autopilot's own way through a level: planned from the collision
// pictures and the objects, then flown leg by leg with the snowflake's box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Route.h"
#include "TestData.h"
#include "level/LevelData.h"

using Brinmoor::LevelData;
using Brinmoor::Sim::Box;
using Brinmoor::Sim::FlightMap;
using Brinmoor::Sim::FlightPlanner;
using Brinmoor::Sim::loadFlightMap;
using Brinmoor::Sim::planRoute;
using Brinmoor::Sim::Route;

namespace {

constexpr int block = 8;  // pixels per character of a drawn map

// A map drawn in characters of 8 by 8 pixels: '#' snow, 'H' a hazard's box,
// 'S' the snowflake's top-left corner (16 by 16), 'G' the North Pole.
FlightMap drawn(const std::vector<std::string>& rows) {
    FlightMap map;
    // The first row sets the width for all of them, so a drawing needs at least one row and rows
    // of equal length. Eight rows of 16 characters make a map of 128 by 64 pixels.
    map.height = static_cast<int>(rows.size()) * block;
    map.width = static_cast<int>(rows[0].size()) * block;
    // One entry per pixel, row after row: pixel (x, y) sits at y * width + x, the same index the
    // '#' loop below writes.
    map.solid.assign(static_cast<std::size_t>(map.width * map.height), 0);
    map.flake = {0, 0, 16, 16};
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[0].size()); ++c) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const Box here{c * block, r * block, block, block};
            if (ch == '#')
                for (int y = here.y; y < here.y + block; ++y)
                    for (int x = here.x; x < here.x + block; ++x)
                        map.solid[static_cast<std::size_t>(y * map.width + x)] = 1;
            // Each 'H' becomes a box of its own, so the block of four in the open-air case gives
            // four touching 8 by 8 hazards.
            if (ch == 'H') map.hazards.push_back(here);
            // The box reaches one character further right and down than the 'S' itself, so those
            // neighbours have to be drawn open for a free start.
            if (ch == 'S') map.flake = {here.x, here.y, 16, 16};
            if (ch == 'G') map.goal = here;
        }
    return map;
}

// Boxes that only share an edge do not overlap: with x 0 and width 16 against x 16, the test 16 <
// 16 fails. A flake may therefore slide right along a hazard.
bool overlaps(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The two clear flags start true and are lowered at the first contact; the other two must be
// earned, so an empty route fails on its ends.
struct Flight {
    bool clearOfSnow = true;
    bool clearOfHazards = true;
    bool startsAtTheFlake = false;
    bool endsOnTheGoal = false;
};

// Flies the route's legs pixel by pixel with the snowflake's box.
Flight fly(const FlightMap& map, const Route& route) {
    Flight f;
    const auto& pts = route.waypoints();
    if (pts.empty()) return f;
    // Waypoints are centres of the flake's box, and taking off half its size gives the top-left
    // corner. A flake at (0, 0) starts its route at (8, 8).
    const int hw = map.flake.width / 2, hh = map.flake.height / 2;
    f.startsAtTheFlake = pts.front().x == map.flake.x + hw && pts.front().y == map.flake.y + hh;
    const Box last{static_cast<int>(pts.back().x) - hw, static_cast<int>(pts.back().y) - hh, map.flake.width,
                   map.flake.height};
    // Any shared pixel with the goal counts as arrival; the last waypoint need not be the goal's
    // centre.
    f.endsOnTheGoal = overlaps(last, map.goal);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const double dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
        // The extra step keeps each move under a pixel on both axes, so no thin wall is jumped: 8
        // pixels take 9 steps. It also avoids dividing by zero when two waypoints coincide.
        const int steps = static_cast<int>(std::max(std::abs(dx), std::abs(dy))) + 1;
        for (int k = 0; k <= steps; ++k) {
            const Box b{static_cast<int>(pts[i].x + dx * k / steps) - hw,
                        static_cast<int>(pts[i].y + dy * k / steps) - hh, map.flake.width, map.flake.height};
            // The whole box is tested, not just its outline. Pixels beyond the border count as
            // solid, so leaving the map also shows up as touching snow.
            for (int y = b.y; y < b.y + b.height; ++y)
                for (int x = b.x; x < b.x + b.width; ++x)
                    if (map.isSolid(x, y)) f.clearOfSnow = false;
            for (const Box& h : map.hazards)
                if (overlaps(b, h)) f.clearOfHazards = false;
        }
    }
    return f;
}

// The gap in the first wall is two characters high, 16 pixels, exactly the flake's height, so a
// planner that demands any margin fails here.
TEST(FlightPlan, FindsAWayThroughTheOpeningsAndAroundHazardsWhenThereIsRoom) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        // Compared for equality, so false demands that the flown route really touches a hazard,
        // not merely that it may.
        bool hazardFree;  // whether a way clear of hazards exists
    } cases[] = {
        {"a wall with one gap low down",
         {"........#.......", ".S......#.......", "........#.......", "........#.......", "........#.....G.",
          "................", "................", "........#......."},
         true},
        {"a zig-zag of shelves, flown right, down, left, down and right",
         {"S...............", "................", "############....", "................", "................",
          "....############", "................", "...............G"},
         true},
        {"a hazard in the open, passed above",
         {"................", "................", "................", "S......HH......G", ".......HH.......",
          "################"},
         true},
        {"a hazard filling the only passage is crossed rather than given up",
         {"########.#######", "S.......H.......", "........H.......", "........H......G", "########.#######",
          "################", "################", "################"},
         false},
    };
    for (const auto& c : cases) {
        const FlightMap map = drawn(c.rows);
        // Starts at zero so the check below shows that planRoute filled it in. The argument can be
        // left out, as the next test does.
        long cells = 0;
        const Route route = planRoute(map, &cells);
        ASSERT_GT(route.legCount(), 0) << c.name;
        EXPECT_GT(cells, 0) << c.name;
        const Flight f = fly(map, route);
        EXPECT_TRUE(f.clearOfSnow) << c.name;
        EXPECT_EQ(c.hazardFree, f.clearOfHazards) << c.name;
        EXPECT_TRUE(f.startsAtTheFlake) << c.name;
        EXPECT_TRUE(f.endsOnTheGoal) << c.name;
    }
}

// No way is reported as a route of zero legs. The narrow gap is one character high, 8 pixels
// against the flake's 16.
TEST(FlightPlan, GivesNoWayWhenThereIsNone) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
    } cases[] = {
        {"the goal sealed in snow",
         {"S.......####....", "........#..#....", "........#G.#....", "........####...."}},
        {"a gap narrower than the snowflake",
         {"S.......#.......", "........#.......", "................", "........#......G"}},
        {"a start buried deep in snow",
         {"#######.........", "##S####.........", "#######........G", "#######........."}},
    };
    for (const auto& c : cases) {
        const FlightMap map = drawn(c.rows);
        EXPECT_EQ(0, planRoute(map).legCount()) << c.name;
    }
}

// The star search chains ways between places of one planner (the start, a
// star, the next star, the pole): each way starts at the place it is given
// and ends where its target is, whichever way round the level it goes.
TEST(FlightPlan, PlansBetweenAnyTwoPlacesOnOneGrid) {
    const FlightMap map =
        drawn({"........#.......", ".S......#.......", "........#.......", "........#.......",
               "........#.....G.", "................", "................", "........#......."});
    const FlightPlanner planner(map);
    const struct {
        const char* name;
        Box from;
        Box to;
    } cases[] = {
        {"from the start to a star below it", map.flake, {16, 48, 8, 8}},
        {"from beside the pole back through the gap to the start's side", {96, 8, 16, 16}, {8, 8, 8, 8}},
        {"from low on the left to high on the right", {0, 40, 16, 16}, {104, 0, 8, 8}},
    };
    for (const auto& c : cases) {
        FlightMap leg = map;
        leg.flake = c.from;
        leg.goal = c.to;
        const Route route(planner.way(c.from, c.to));
        ASSERT_GT(route.legCount(), 0) << c.name;
        const Flight f = fly(leg, route);
        EXPECT_TRUE(f.clearOfSnow) << c.name;
        EXPECT_TRUE(f.startsAtTheFlake) << c.name;
        EXPECT_TRUE(f.endsOnTheGoal) << c.name;
    }
    // A target sealed off, here inside the wall, has no way to it.
    EXPECT_TRUE(planner.way(map.flake, {64, 8, 8, 8}).empty());
}

// A level on disk: 2 tiles of 64 by 64, a wall in the second tile's map
// picture, a smoke, a star and a tree, the pole at the right.
TEST(FlightPlan, ReadsTheLevelsPicturesAndObjects) {
    testdata::TempDataDir data;
    const std::string head =
        "<LEVEL><TITLE>Plan</TITLE><WIDTH>128</WIDTH><HEIGHT>64</HEIGHT>"
        "<TILES><WIDTH>64</WIDTH><HEIGHT>64</HEIGHT></TILES>"
        "<SNOWFLAKE><WIDTH>16</WIDTH><HEIGHT>16</HEIGHT></SNOWFLAKE>"
        "<STARTPOINT><X>4</X><Y>6</Y></STARTPOINT><ENDPOINT><X>1</X><Y>1</Y></ENDPOINT>";
    // The order matters: smoke, star, tree in the file come back as tree, then smoke, once the
    // star is left out.
    const std::string objects =
        "<OBSTACLE><TYPE>smoke</TYPE><X>30</X><Y>130</Y><WIDTH>10</WIDTH><HEIGHT>20</HEIGHT></OBSTACLE>"
        "<OBSTACLE><TYPE>star</TYPE><X>50</X><Y>5</Y><WIDTH>10</WIDTH><HEIGHT>10</HEIGHT></OBSTACLE>"
        "<OBSTACLE><TYPE>tree</TYPE><X>20</X><Y>40</Y><WIDTH>5</WIDTH><HEIGHT>9</HEIGHT></OBSTACLE>";
    // Kept apart from the rest so the same level can be written again without it at the end.
    const std::string pole =
        "<CHECKPOINT><TYPE>northpole</TYPE><X>110</X><Y>2</Y><WIDTH>8</WIDTH><HEIGHT>50</HEIGHT></"
        "CHECKPOINT>";
    ofPixels wall = testdata::solid(64, 64, ofColor(0, 0, 0, 0));
    for (int y = 0; y < 40; ++y)
        for (int x = 10; x < 14; ++x) wall.setColor(x, y, ofColor(255, 255, 255, 200));
    wall.setColor(20, 50, ofColor(255, 255, 255, 199));  // just below the contact threshold
    // Number 01 is the second tile across, so its pixels land 64 further right: the wall covers x
    // 74 to 77 and y 0 to 39.
    data.writePng("Levels/Plan/map01.png", wall);
    data.writeText("Levels/level1.xml", head + objects + pole + "</LEVEL>");

    const LevelData level("level1.xml");
    FlightMap map;
    std::string error;
    ASSERT_TRUE(loadFlightMap(level, map, error)) << error;
    EXPECT_EQ(128, map.width);
    EXPECT_EQ(64, map.height);
    EXPECT_TRUE(map.isSolid(64 + 10, 0));
    EXPECT_TRUE(map.isSolid(64 + 13, 39));
    EXPECT_FALSE(map.isSolid(64 + 14, 39));
    EXPECT_FALSE(map.isSolid(64 + 20, 50));
    EXPECT_FALSE(map.isSolid(5, 5));  // map00.png is missing: nothing to touch there
    EXPECT_TRUE(map.isSolid(-1, 5));  // beyond the borders
    // Smoke counts over its whole climb; stars are welcome; the list is the file's in reverse.
    ASSERT_EQ(2u, map.hazards.size());
    EXPECT_EQ(40, map.hazards[0].y);
    // The top rises by 119 and the height grows by as much, so the box runs from 11 to 150 and its
    // bottom stays at 130 + 20.
    EXPECT_EQ(130 - 119, map.hazards[1].y);
    EXPECT_EQ(20 + 119, map.hazards[1].height);
    EXPECT_EQ(4, map.flake.x);
    EXPECT_EQ(16, map.flake.width);
    EXPECT_EQ(110, map.goal.x);
    EXPECT_EQ(50, map.goal.height);

    // This overwrites the same file, so a fresh LevelData is needed to read the version without
    // the pole.
    data.writeText("Levels/level1.xml", head + objects + "</LEVEL>");
    const LevelData noPole("level1.xml");
    EXPECT_FALSE(loadFlightMap(noPole, map, error));
    EXPECT_EQ("the level has no North Pole to fly to", error);
}

}  // namespace
