/*
 * Turns the command line into a SimOptions and prints the usage text, both from one table of
 * options. Parsing writes plain texts and flags straight into the caller's SimOptions, while the
 * values that need checking wait as strings in the table object. parseOptions then checks those
 * one after another and stops at the first mistake, so after a false return the options may be
 * half filled. Its error text has no program name; main adds that, prints the usage and exits with
 * 2.
 */
#include "SimOptions.h"

#include "SimApp.h"
#include "core/CommandLine.h"
#include "core/InputScript.h"

namespace Brinmoor::Sim {

namespace {

// A plain decimal no larger than `limit`.
bool readCount(const std::string& text, int limit, int& value) {
    // The cap counts characters, so v stays at or below 9,999,999,999 before the limit is checked.
    // Leading zeros count too: "00000000064" has eleven characters and is refused although it
    // means 64.
    if (text.empty() || text.size() > 10) return false;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Compared while still a long, because narrowing first could turn a large number into a small
    // one. A refused text leaves `value` as it was.
    if (v > limit) return false;
    value = static_cast<int>(v);
    return true;
}

// The options, declared once for parsing and for the usage text.
struct Declared {
    // The table is given the addresses of the strings below and of the caller's SimOptions, so
    // both must stay in place until parsing is done.
    CommandLine line{
        "brinmoor-sim",
        "Runs the game without a window, from the title menu or a named level, as fast as it goes."};
    // Empty means the option was not given; parseOptions skips its check and the default in
    // SimOptions stands.
    std::string frames, until, beam, speed;

    explicit Declared(SimOptions& o) {
        line.value("--data", "DIR", "the game's data folder (default: \"data\" next to this program)",
                   &o.dataDir);
        line.value("--frames", "N", "stop after frame N", &frames);
        line.value("--level", "NAME",
                   "start the level NAME (a file such as level3.xml, or its title) at its intro", &o.level);
        line.value("--input", "FILE", "play the input script FILE (\"-\": standard input)", &o.inputPath);
        line.value("--trace", "FILE", "write one JSON line per frame to FILE (\"-\": standard output)",
                   &o.tracePath);
        line.value("--until", "EVENT",
                   "stop after the first frame with EVENT: play, overlay, level-complete or menu-return",
                   &until);
        line.value("--player-folder", "DIR",
                   "keep best scores, progress and best runs in DIR, as the game keeps them in the player's "
                   "folder (default: for this run only)",
                   &o.playerFolder);
        line.value(
            "--speed", "PERCENT",
            "play at 100, 80 or 60 per cent of the game's pace, as the Options screen sets it: the same "
            "frames, and a run recorded so is marked assisted",
            &speed);
        line.flag("--window", "show the run in a window at 60 frames a second", &o.window);
        line.flag("--autopilot", "search for taps that finish the level", &o.autopilot);
        line.value("--record", "FILE", "with --autopilot: write the taps found as an input script",
                   &o.recordPath);
        line.value("--beam", "N", "with --autopilot: states kept at each step (1 to 64)", &beam);
    }
};

}  // namespace

std::string usageText() {
    SimOptions unused;
    // The table needs a target for its pointers, but nothing is parsed here, so `unused` is never
    // filled.
    return Declared(unused).line.usage() +
           "\n"
           "Input scripts hold one event per line, \"#\" starts a comment:\n"
           "  FRAME key CODE | FRAME keyup CODE | FRAME press X Y | FRAME release\n"
           "An event is delivered just before the update of frame FRAME (frames count from 1).\n"
           "A line \"level NAME\" before the first event starts that level as --level does;\n"
           "--level, when given too, wins. A run the game recorded (NAME.run in the player's\n"
           "folder) is such a script: its header names the level file's digest and the game's\n"
           "version, and its \"FRAME at X Y\" lines, the snowflake's path, are not events.\n"
           "Without --frames a run ends ten seconds of game time after its last event\n"
           "(ten minutes when waiting for --until).\n"
           "\n"
           "Exit status: 0 on a normal end, 1 when --until never happened (or the autopilot\n"
           "found no way), 2 for a bad option or input script.\n";
}

bool parseOptions(int argc, const char* const* argv, SimOptions& options, std::string& error) {
    Declared declared(options);
    switch (declared.line.parse(argc, argv)) {
        case CommandLine::Outcome::Help:
            // Help skips the checks below.
            options.help = true;
            return true;
        case CommandLine::Outcome::Error:
            error = declared.line.error();
            return false;
        case CommandLine::Outcome::Run:
            break;
    }
    // 0 is accepted and differs from no option: simulate takes 0 or more as the limit, and -1 as
    // none.
    if (!declared.frames.empty() && !readCount(declared.frames, InputScript::maxFrame, options.frames)) {
        error = "--frames needs a whole number from 0 to " + std::to_string(InputScript::maxFrame);
        return false;
    }
    // 65 fails in readCount; 0 passes it and fails the second test, as 0 stands for the
    // autopilot's default.
    if (!declared.beam.empty() &&
        (!readCount(declared.beam, 64, options.beamWidth) || options.beamWidth < 1)) {
        error = "--beam needs a whole number from 1 to 64";
        return false;
    }
    // Compared as text, so "080" is refused, and the stoi below only meets three known numbers.
    if (!declared.speed.empty() && declared.speed != "100" && declared.speed != "80" &&
        declared.speed != "60") {
        error = "--speed takes 100, 80 or 60, not \"" + declared.speed + "\"";
        return false;
    }
    if (!declared.speed.empty()) options.speed = std::stoi(declared.speed);
    if (!declared.until.empty()) {
        // Zero means no such milestone. Only the name is kept; simulate looks it up again.
        if (milestoneNamed(declared.until) == 0) {
            error =
                "--until takes play, overlay, level-complete or menu-return, not \"" + declared.until + "\"";
            return false;
        }
        options.until = declared.until;
    }
    // Checked after all parsing, so the two options may come in either order.
    if (!options.recordPath.empty() && !options.autopilot) {
        error = "--record goes with --autopilot";
        return false;
    }
    return true;
}

}  // namespace Brinmoor::Sim
