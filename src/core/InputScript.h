#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/ofInputQueue.h"

namespace Brinmoor {

// One line of an input script: what the player does, and before which frame.
struct InputEvent {
    enum class Kind { Key, KeyUp, Press, Release, FocusLost };

    int frame = 1;
    Kind kind = Kind::Key;
    int code = 0;  // key code
    int x = 0;     // press position in window pixels
    int y = 0;

    bool operator==(const InputEvent& other) const {
        return frame == other.frame && kind == other.kind && code == other.code && x == other.x &&
               y == other.y;
    }
};

// The event as the kit's input queue holds it. A release carries no place:
// whoever delivers it releases where the press was.
ofInputEvent queuedEvent(const InputEvent& event);

// Where the snowflake stood (its picture's top left, level pixels) after the
// update of `frame`: one point for each frame the level moved.
struct PathPoint {
    int frame = 1;
    int x = 0;
    int y = 0;

    bool operator==(const PathPoint& other) const {
        return frame == other.frame && x == other.x && y == other.y;
    }
};

// A whole script: the header lines that say what it is for, the events, and
// the path a recorded run took.
struct Script {
    std::string level;    // empty: played from the title menu
    std::string digest;   // the level file's digest when recorded; empty when not given
    std::string version;  // the game that recorded it; empty when not given
    // How the level opened when the run was recorded: "card" (the level's
    // title card) or "none" (straight into play, as after a restart); empty
    // for the story, which every run recorded before openings opened with.
    std::string opening;
    // The level's hints (numbered from 1 in the level's order) that showed
    // as banners over play, the player having seen them before; any other
    // hint the run met stopped the level. Empty in every run recorded
    // before seen hints turned into banners.
    std::vector<int> banners;
    // The slowest game speed the run was played at, in per cent ("80" or
    // "60"), when it was slowed; empty for a run at the game's own pace,
    // which every run recorded before game speeds was.
    std::string assisted;
    std::vector<InputEvent> events;
    std::vector<PathPoint> path;
};

// Why a script was refused: the line (from 1) and what is wrong with it.
struct ScriptError {
    int line = 0;
    std::string message;
};

// Input scripts are text, one event per line:
//   FRAME key CODE | FRAME keyup CODE | FRAME press X Y | FRAME release
//   | FRAME focus-lost
// `#` starts a comment and blank lines are skipped. Frames count from 1 and
// never decrease; the event is delivered after frame FRAME - 1 is drawn and
// before the update of frame FRAME, in file order. A script may name the
// level it plays, once and before its first event:
//   level NAME            (a level file such as level3.xml, or its title)
// and is then played from that level's start rather than the title menu.
// A run the game recorded also says, before its first event, which level
// file and which game it was recorded with, and where the snowflake went:
//   digest HEX            (16 hex digits: FNV-1a, 64 bits, of the level file)
//   version TEXT          (the game's version)
//   opening card|none     (how the level opened; the story when not given)
//   banners N...          (the hints that showed as banners, rising; none when not given)
//   assisted 80|60        (played slowed down, at that per cent at the slowest)
//   FRAME at X Y          (the snowflake after the update of FRAME)
// The path lines are for the eye (the ghost of a best run); a replay needs
// only the events.
class InputScript {
public:
    // Far beyond any real run (more than 46 hours of play) while a run up to
    // it still ends in minutes; a larger frame is a mistake in the script.
    static constexpr int maxFrame = 10'000'000;
    static constexpr int maxKeyCode = 65535;
    static constexpr int maxCoordinate = 100'000;
    static constexpr std::size_t digestLength = 16;
    static constexpr std::size_t maxVersionLength = 32;
    // Far more hints than a level holds.
    static constexpr int maxHint = 999;

    // Reads a whole script. On the first bad line, returns false with `error`
    // set and `script` holding what came before it.
    static bool parse(std::istream& in, Script& script, ScriptError& error);
    static bool parse(const std::string& text, Script& script, ScriptError& error);
    // For scripts whose header and path do not matter.
    static bool parse(std::istream& in, std::vector<InputEvent>& events, std::string& level,
                      ScriptError& error);
    static bool parse(const std::string& text, std::vector<InputEvent>& events, std::string& level,
                      ScriptError& error);
    static bool parse(std::istream& in, std::vector<InputEvent>& events, ScriptError& error);
    static bool parse(const std::string& text, std::vector<InputEvent>& events, ScriptError& error);

    // The header line that names `level`.
    static std::string formatLevel(const std::string& level);
    // The line that reads back as `event`, or as `point`.
    static std::string format(const InputEvent& event);
    static std::string format(const PathPoint& point);
    // The whole script: its header, then events and path points in frame
    // order (a frame's events before its point), a line each.
    static std::string format(const Script& script);
};

}  // namespace Brinmoor
