#pragma once

#include <string>
#include <vector>

#include "core/Medal.h"

namespace Brinmoor {

class BestScores;

// One level of the journey north: its file under Levels/ and its preview
// under Levels/previews/.
struct JourneyLevel {
    const char* file;
    const char* preview;
};

// The levels in the order they are played; each opens once the one before
// it is finished.
const std::vector<JourneyLevel>& journeyLevels();

// The file beside the levels that holds each level's par: a line per level,
// "<level file> <par score> <par time in play frames>", from the
// autopilot's committed run of it. Kept out of the level files, whose
// digest every recorded run carries.
constexpr const char* parFile = "Levels//par";
// The level's par as the par file gives it; 0 and 0 when the file or its
// line is missing or damaged (a damaged line is said once a read).
Par journeyPar(const std::string& levelFile);
// Reads par lines from text: every well-formed line for `levelFile`, the
// last one counting; `why` says what was wrong with a line that was not.
Par parseParLines(const std::string& text, const std::string& levelFile, std::string& why);

// The journey's medals in words, best of each level: "Medals: 1 above
// gold, 2 gold, 1 silver, 1 bronze"; empty while there are none.
std::string medalCountLine(BestScores& bests);

// The content folder ("Levels/<title>") of the journey level after the one
// in `levelFile`; empty for the last, or a level outside the journey.
std::string nextJourneyFolder(const std::string& levelFile);

// The level's title as its file gives it, empty when the file cannot be read.
std::string journeyTitle(const JourneyLevel& level);

// The level file a name stands for: a journey level's file or its title, or
// any other plain file name of a level in the Levels folder. Empty when no
// level goes by that name.
std::string findLevelFile(const std::string& name);

}  // namespace Brinmoor
