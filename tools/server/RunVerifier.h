#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/InputScript.h"

namespace Brinmoor::Server {

// A level the server keeps a leaderboard for, as its file was when the
// server started.
struct KnownLevel {
    std::string file;    // "level1.xml"
    std::string title;   // "Snowdrift"
    std::string digest;  // of the file's bytes, as runs name it
};

// What a check is allowed: a run longer than either limit is refused.
struct VerifyLimits {
    // Play beyond the last input; a finish needs no more than this after it.
    int settleFrames = 600;
    // Frames of the level in all, intro and pauses included (ten minutes).
    int maxFrames = 60 * 60 * 10;
    std::chrono::milliseconds maxTime{5000};
};

// What replaying a run gave. Only `finished` runs are stored, with what the
// replay measured: never what the file claims.
struct Verdict {
    enum class Outcome {
        finished,
        notARun,       // not a recorded run at all (or damaged)
        unknownLevel,  // a level this server has no board for
        otherVersion,  // another version of the level file or the game
        tooLong,       // more frames than the limit
        unfinished,    // played out without reaching the level's end
        timedOut,      // the check took longer than its time limit
    };
    Outcome outcome = Outcome::notARun;
    std::string why;    // for the player, one line, when not finished
    std::string level;  // the level's title, when known
    std::string digest;
    int score = 0;
    int frames = 0;     // the time: play frames to the goal, intro and pauses left out
    int runFrames = 0;  // frames the replay ran, intro included
    // The run as the replay recorded it (header, inputs, the path it took):
    // what is stored and served to be raced as a ghost.
    std::string run;
};

// Checks a run by playing it. The text is the whole run file.
class RunVerifier {
public:
    virtual ~RunVerifier() = default;
    virtual Verdict verify(const std::string& text) = 0;
    virtual const std::vector<KnownLevel>& levels() const = 0;
};

// The levels of the journey in the data folder now in use; a level whose
// file cannot be read is left out, with one line.
std::vector<KnownLevel> journeyBoard();

// Reads the run's header and matches it to a known level: every refusal a
// check can make before it plays. On success `run` holds the parsed run and
// `level` the level; else the verdict says why.
bool admit(const std::string& text, const std::vector<KnownLevel>& levels, const VerifyLimits& limits,
           Script& run, const KnownLevel*& level, Verdict& verdict);

// The game's own code, headless, in this process. The game still keeps its
// menus and records in program-wide objects, so one check plays at a time
// (a mutex); the player's records are session-only and reset before each
// check, so no check sees another's and nothing is written to disk.
class GameRunVerifier : public RunVerifier {
public:
    GameRunVerifier(std::vector<KnownLevel> levels, VerifyLimits limits);
    Verdict verify(const std::string& text) override;
    const std::vector<KnownLevel>& levels() const override { return known; }

private:
    Verdict play(const Script& run, const KnownLevel& level);

    std::vector<KnownLevel> known;
    VerifyLimits limits;
    std::mutex gameInUse;
};

}  // namespace Brinmoor::Server
