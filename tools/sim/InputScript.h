#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Brinmoor::Sim {

// One line of an input script: what the player does, and before which frame.
struct InputEvent {
    enum class Kind { Key, KeyUp, Press, Release };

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

// Why a script was refused: the line (from 1) and what is wrong with it.
struct ScriptError {
    int line = 0;
    std::string message;
};

// Input scripts are text, one event per line:
//   FRAME key CODE | FRAME keyup CODE | FRAME press X Y | FRAME release
// `#` starts a comment and blank lines are skipped. Frames count from 1 and
// never decrease; the event is delivered after frame FRAME - 1 is drawn and
// before the update of frame FRAME, in file order. A script may name the
// level it plays, once and before its first event:
//   level NAME            (a level file such as level3.xml, or its title)
// and is then played from that level's start rather than the title menu.
class InputScript {
public:
    // Far beyond any real run (more than 46 hours of play) while a run up to
    // it still ends in minutes; a larger frame is a mistake in the script.
    static constexpr int maxFrame = 10'000'000;
    static constexpr int maxKeyCode = 65535;
    static constexpr int maxCoordinate = 100'000;

    // Reads a whole script. On the first bad line, returns false with `error`
    // set and `events` holding what came before it.
    static bool parse(std::istream& in, std::vector<InputEvent>& events, std::string& level,
                      ScriptError& error);
    static bool parse(const std::string& text, std::vector<InputEvent>& events, std::string& level,
                      ScriptError& error);
    // For scripts whose level line, if any, does not matter.
    static bool parse(std::istream& in, std::vector<InputEvent>& events, ScriptError& error);
    static bool parse(const std::string& text, std::vector<InputEvent>& events, ScriptError& error);

    // The header line that names `level`.
    static std::string formatLevel(const std::string& level);
    // The line that reads back as `event`.
    static std::string format(const InputEvent& event);
};

}  // namespace Brinmoor::Sim
