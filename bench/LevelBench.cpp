#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "level/LevelData.h"
#include "platform/ofUtils.h"

namespace {

// A level about the size the game ships: a few checkpoints, a couple of
// hundred hazards and pickups, and a hundred pieces of scenery.
std::string typicalLevel() {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<LEVEL>\n<TITLE>bench</TITLE><WIDTH>4800</WIDTH><HEIGHT>9600</HEIGHT>"
           "<TILES><WIDTH>480</WIDTH><HEIGHT>640</HEIGHT></TILES>"
           "<SNOWFLAKE><WIDTH>48</WIDTH><HEIGHT>48</HEIGHT><VELOCITY_Y>2</VELOCITY_Y></SNOWFLAKE>"
           "<STARTPOINT><X>200</X><Y>100</Y></STARTPOINT><ENDPOINT><X>4500</X><Y>9400</Y></ENDPOINT>\n";
    const char* obstacles[] = {"smoke", "fire", "shovel", "heater", "snowtree", "tree", "star"};
    const char* scenery[] = {"kid1c", "kid2", "kid3", "kid4", "cabin", "tree", "snowtree", "fan"};
    // Positions come from the index alone: i = 199 gives x = 79003 % 4800 = 2203 and y = 8159, so
    // even the last obstacle starts inside the 4800 by 9600 level.
    auto object = [&out](const char* tag, const char* type, int i, const char* extra) {
        out << "  <" << tag << "><TYPE>" << type << "</TYPE><X>" << (i * 397) % 4800 << "</X><Y>" << i * 41
            << "</Y><WIDTH>" << 32 + i % 64 << "</WIDTH><HEIGHT>" << 32 + i % 48 << "</HEIGHT>" << extra
            << "<ZROT>" << i % 90 << ".5</ZROT></" << tag << ">\n";
    };
    for (int i = 0; i < 12; ++i) object("CHECKPOINT", "icecube", i, "<ISRESTOREPOINT>true</ISRESTOREPOINT>");
    for (int i = 0; i < 200; ++i) object("OBSTACLE", obstacles[i % 7], i, "");
    for (int i = 0; i < 100; ++i) object("BACKGROUNDOBJECT", scenery[i % 8], i, "<ALPHA>200</ALPHA>");
    out << "</LEVEL>\n";
    return out.str();
}

class LevelFolder {
public:
    LevelFolder() : previous(ofGetDataPathRoot()) {
        std::string pattern = "/tmp/brinmoor-bench-XXXXXX";
        // mkdtemp overwrites the X characters in place, hence the writable string.
        if (mkdtemp(pattern.data()) != nullptr) root = pattern;
        std::filesystem::create_directories(root + "/Levels");
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before a load.
        std::ofstream(root + "/Levels/bench.xml") << typicalLevel();
        ofSetDataPathRoot(root);
    }
    ~LevelFolder() {
        ofSetDataPathRoot(previous);
        // Passing an error code keeps a failed delete from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

private:
    std::string previous;
    std::string root;
};

// Reading and parsing the file with every object; the game does this when
// the menu prepares a level.
void BM_LoadTypicalLevel(benchmark::State& state) {
    LevelFolder folder;
    for (auto _ : state) {
        // Built inside the loop, so destroying the level is timed too.
        Brinmoor::LevelData level("bench.xml");
        benchmark::DoNotOptimize(level.obstacles.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadTypicalLevel);

// The gameplay screen copies the level it is given: what was read, no document.
void BM_CopyTypicalLevel(benchmark::State& state) {
    LevelFolder folder;
    // Loaded once before timing starts, leaving only the copy and its destruction in the loop.
    const Brinmoor::LevelData level("bench.xml");
    for (auto _ : state) {
        Brinmoor::LevelData copy(level);
        benchmark::DoNotOptimize(copy.obstacles.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyTypicalLevel);

}  // namespace
