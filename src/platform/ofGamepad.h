#pragma once

#include <functional>
#include <string>

// A pad's buttons by their place on a standard pad, whatever its maker
// prints on them: South is A on most pads and Cross on others. Every back end
// reports these; the game decides what they do.
enum class ofPadButton { South, East, West, North, Back, Start, Up, Down, Left, Right };
constexpr int ofPadButtonCount = 10;

// The label the key line and the Options screen show for a button, as most
// pads print it.
const char* ofPadButtonLabel(ofPadButton button);

// The left stick's travel, each axis from -1 to 1 with right and down
// positive, is reported as (0, 0) inside this radius: a stick at rest never
// sits exactly on its centre.
constexpr float ofPadDeadZone = 0.3f;

// Where the player's own pad mappings are looked for, a file named
// gamecontrollerdb.txt in `folder` (the player's data folder). Read once,
// when the window opens its pads; the browser reads only pads of the
// standard mapping and uses none.
void ofSetPadMappingsFolder(const std::string& folder);
const std::string& ofGetPadMappingsFolder();

// What came of a text of pad mappings, one a line as SDL writes them.
struct ofPadMappingsRead {
    int added = 0;
    int rejected = 0;
    int firstRejectedLine = 0;  // 1-based; 0 when none was
};

// Hands each line of `text` meant for this platform to `add`, which says
// whether it took it. Blank lines, comments and lines for other platforms
// are skipped; nothing in the text can stop the reading.
ofPadMappingsRead ofReadPadMappings(const std::string& text,
                                    const std::function<bool(const std::string&)>& add);

// One line for the player when some mappings from `from` were not taken;
// empty when all were.
std::string ofPadMappingsProblem(const ofPadMappingsRead& read, const std::string& from);
