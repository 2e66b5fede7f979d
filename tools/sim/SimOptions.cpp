#include "SimOptions.h"

#include <cstring>

#include "InputScript.h"
#include "SimApp.h"

namespace Brinmoor::Sim {

namespace {

bool readCount(const std::string& text, int limit, int& value) {
    if (text.empty() || text.size() > 10) return false;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > limit) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

const char* usageText() {
    return "Usage: brinmoor-sim [options]\n"
           "Runs the game without a window, from the title menu, as fast as it goes.\n"
           "\n"
           "  --data DIR        the game's data folder (default: \"data\" next to this program)\n"
           "  --frames N        stop after frame N\n"
           "  --input FILE      play the input script FILE (\"-\": standard input)\n"
           "  --trace FILE      write one JSON line per frame to FILE (\"-\": standard output)\n"
           "  --until EVENT     stop after the first frame with EVENT: play, overlay,\n"
           "                    level-complete or menu-return (exit status 1 if it never comes)\n"
           "  --window          show the run in a window at 60 frames a second\n"
           "  --autopilot       search for taps that finish the level\n"
           "  --record FILE     with --autopilot: write the taps found as an input script\n"
           "  --beam N          with --autopilot: candidates kept at each step\n"
           "  --help            this text\n"
           "\n"
           "Input scripts hold one event per line, \"#\" starts a comment:\n"
           "  FRAME key CODE | FRAME keyup CODE | FRAME press X Y | FRAME release\n"
           "An event is delivered just before the update of frame FRAME (frames count from 1).\n"
           "\n"
           "Exit status: 0 on a normal end, 1 when --until never happened (or the autopilot\n"
           "found no way), 2 for a bad option or input script.\n";
}

bool parseOptions(int argc, const char* const* argv, SimOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::string value;
        bool hasValue = false;
        const auto equals = name.find('=');
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        auto takeValue = [&]() {
            if (hasValue) return true;
            if (i + 1 >= argc) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        auto flag = [&](bool& target) {
            if (hasValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        if (name == "--help" || name == "-h") {
            if (!flag(options.help)) return false;
        } else if (name == "--window") {
            if (!flag(options.window)) return false;
        } else if (name == "--autopilot") {
            if (!flag(options.autopilot)) return false;
        } else if (name == "--data") {
            if (!takeValue()) return false;
            options.dataDir = value;
        } else if (name == "--input") {
            if (!takeValue()) return false;
            options.inputPath = value;
        } else if (name == "--trace") {
            if (!takeValue()) return false;
            options.tracePath = value;
        } else if (name == "--record") {
            if (!takeValue()) return false;
            options.recordPath = value;
        } else if (name == "--frames") {
            if (!takeValue()) return false;
            if (!readCount(value, InputScript::maxFrame, options.frames)) {
                error = "--frames needs a whole number from 0 to " + std::to_string(InputScript::maxFrame);
                return false;
            }
        } else if (name == "--beam") {
            if (!takeValue()) return false;
            if (!readCount(value, 64, options.beamWidth) || options.beamWidth < 1) {
                error = "--beam needs a whole number from 1 to 64";
                return false;
            }
        } else if (name == "--until") {
            if (!takeValue()) return false;
            if (milestoneNamed(value) == 0) {
                error = "--until takes play, overlay, level-complete or menu-return, not \"" + value + "\"";
                return false;
            }
            options.until = value;
        } else {
            error = "unknown option " + std::string(argv[i]);
            return false;
        }
    }
    if (!options.recordPath.empty() && !options.autopilot) {
        error = "--record goes with --autopilot";
        return false;
    }
    return true;
}

}  // namespace Brinmoor::Sim
