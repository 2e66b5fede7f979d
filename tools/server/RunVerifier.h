#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/InputScript.h"

class ofAppHeadlessWindow;

namespace Brinmoor::Sim {
class SimApp;
}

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
    // Start checks from kept positions of the level past its loading (see
    // GameRunVerifier); off, each check plays from the level's first frame.
    bool fromSnapshots = true;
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
        assisted,      // played slowed down: kept off the boards of the game at its own pace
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

// The game's own code, headless, in this process. Each level is loaded
// once per opening and set of hints seen (shown as banners), into a game at
// its first frame; each check plays in a
// copy, with a player's files of its own that are session-only (nothing
// reaches a disk).
//
// Most of a check is the level's intro, and the loading of its pictures
// within it, which goes the same way in every run with the same inputs in
// its first frame (the key that chose the level going up, or none) and no
// other before the intro's end. So the game played with a run's first
// frame of inputs and nothing after them (a trunk) is kept, with copies of it taken where checks needed
// them (on frames that are multiples of 16, up to frame 2048), and a check
// starts from the latest copy before the run's next input: the game there
// is the very game the run would have reached, so the check gives what
// playing from the first frame gives (a test holds both to the same score,
// time and recorded run).
//
// The kit's window and its cache of pictures are still the program's, so
// one check plays at a time.
class GameRunVerifier : public RunVerifier {
public:
    static constexpr int snapshotEvery = 16;
    static constexpr int lastSnapshot = 2048;
    static constexpr std::size_t maxTrunks = 8;
    static constexpr std::size_t maxSnapshots = 24;  // in one trunk, about 2.5 MB each
    static constexpr std::size_t maxStarts = 32;

    GameRunVerifier(std::vector<KnownLevel> levels, VerifyLimits limits);
    ~GameRunVerifier() override;
    GameRunVerifier(const GameRunVerifier&) = delete;
    GameRunVerifier& operator=(const GameRunVerifier&) = delete;
    Verdict verify(const std::string& text) override;
    const std::vector<KnownLevel>& levels() const override { return known; }

private:
    struct Trunk;
    Verdict play(const Script& run, const KnownLevel& level);
    Sim::SimApp& startOf(const KnownLevel& level, const Script& run);
    // A game where `run` stands just before one of its inputs, those before
    // delivered, and not past the frame `stop` where its check ends.
    std::unique_ptr<Sim::SimApp> gameFor(const Script& run, const KnownLevel& level, int stop);

    std::vector<KnownLevel> known;
    VerifyLimits limits;
    std::mutex gameInUse;
    std::unique_ptr<ofAppHeadlessWindow> window;
    // By level file, opening and banners: the level loaded, before its
    // first frame.
    std::map<std::string, std::unique_ptr<Sim::SimApp>> starts;
    // By level file, opening and first frame of inputs.
    std::map<std::string, std::unique_ptr<Trunk>> trunks;
};

}  // namespace Brinmoor::Server
