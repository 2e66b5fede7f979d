#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/InputScript.h"
#include "core/JourneyRecord.h"

namespace Brinmoor {

class BestScores;

// The best run of each level, kept beside its best score: one file per
// level ("<title>.run", named as the score's file is), holding the run as an
// input script with its header (the level file, the file's digest, the
// game's version) and its path, so the simulator replays it and the game
// draws its ghost. Files are replaced whole, as the best scores are; a
// damaged one costs that level's run alone, said in one line. While the
// best scores are session-only, so are the runs.
//
// Beside each level's best-score run it keeps the run of its best time
// ("<title>.fastest.run"), the same way.
//
// It also keeps which ghost the player wants shown (the file "ghost":
// "shown" for the best score's run, "fastest" for the best time's, or
// "hidden"), a choice that outlives the program.
class BestRuns {
public:
    enum class Kind { bestScore, bestTime };
    enum class GhostChoice { bestScore, bestTime, hidden };

    // Larger than any run a player could record in one sitting; a larger
    // file is not one of ours and is not read.
    static constexpr std::size_t longestFile = std::size_t{16} * 1024 * 1024;
    static constexpr const char* ghostFile = "ghost";

    explicit BestRuns(const BestScores& scores) : scores(scores) {}
    // What `other` has read, beside `scores` (the copy's own).
    BestRuns(const BestRuns& other, const BestScores& scores);
    BestRuns(const BestRuns&) = delete;
    BestRuns& operator=(const BestRuns&) = delete;

    // The level's best run, read from its file the first time; null when it
    // has none, or its file is unreadable or damaged (said in one line).
    const Script* best(const std::string& level, Kind kind = Kind::bestScore);
    // Keeps `run` as the level's best, saving it at once; a save that fails
    // is said in one line and the run is kept for the session.
    void keep(const std::string& level, const Script& run, Kind kind = Kind::bestScore);
    // Forgets what was read, so the next question reads the folder again.
    void reset();
    // The file that keeps a level's run; empty while session-only.
    std::string fileFor(const std::string& level, Kind kind = Kind::bestScore) const;

    // The best score's ghost unless the player chose another or hid it; a
    // damaged choice is said once and counts as the best score's.
    GhostChoice ghostChoice();
    void setGhostChoice(GhostChoice choice);
    bool ghostShown() { return ghostChoice() != GhostChoice::hidden; }
    void setGhostShown(bool shown) { setGhostChoice(shown ? GhostChoice::bestScore : GhostChoice::hidden); }

    // Reads a run from text; the run must name its level and digest. On a
    // fault gives null and sets `why` (the line and the reason).
    static std::unique_ptr<Script> readRun(const std::string& text, std::string& why);

    // The best journey, kept beside the levels' best runs.
    JourneyRecord journey;

private:
    void followFolder();
    std::unique_ptr<Script> readFile(const std::string& path) const;

    const BestScores& scores;
    std::string readFrom;  // the folder what is known was read from
    bool folderKnown = false;
    std::map<std::pair<std::string, Kind>, std::unique_ptr<Script>> known;
    std::optional<GhostChoice> ghost;
};

}  // namespace Brinmoor
