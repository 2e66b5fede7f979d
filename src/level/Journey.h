#pragma once

#include <string>
#include <vector>

namespace Brinmoor {

// One level of the journey north: its file under Levels/, its preview under
// Levels/previews/, and its par, the score the autopilot brought to the pole.
struct JourneyLevel {
    const char* file;
    const char* preview;
    int par;
};

// The levels in the order they are played; each opens once the one before
// it is finished.
const std::vector<JourneyLevel>& journeyLevels();

// The level's title as its file gives it, empty when the file cannot be read.
std::string journeyTitle(const JourneyLevel& level);

// The level file a name stands for: a journey level's file or its title, or
// any other plain file name of a level in the Levels folder. Empty when no
// level goes by that name.
std::string findLevelFile(const std::string& name);

}  // namespace Brinmoor
