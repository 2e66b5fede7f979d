#pragma once

#include <string>

namespace Brinmoor::Sim {

// What the command line asked for.
struct SimOptions {
    std::string dataDir;    // empty: the data folder next to the executable
    int frames = -1;        // stop after this frame; -1: no limit given
    std::string inputPath;  // "-" for standard input
    std::string level;      // a level file or title to start at; empty: the title menu
    std::string tracePath;  // "-" for standard output
    std::string until;      // a milestone name
    bool window = false;
    bool help = false;
    bool autopilot = false;
    std::string recordPath;    // where the autopilot writes its script
    std::string playerFolder;  // empty: best scores and runs last for the run only
    int beamWidth = 0;         // 0: the autopilot's default
    int speed = 100;           // the game's pace in per cent, as the Options screen sets it
};

// Reads argv; on a mistake returns false with one line in `error`.
bool parseOptions(int argc, const char* const* argv, SimOptions& options, std::string& error);

std::string usageText();

}  // namespace Brinmoor::Sim
