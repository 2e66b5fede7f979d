#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/InputScript.h"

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
// It also keeps whether the player wants the ghost shown (the file
// "ghost", "shown" or "hidden"), a choice that outlives the program.
class BestRuns {
public:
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
    const Script* best(const std::string& level);
    // Keeps `run` as the level's best, saving it at once; a save that fails
    // is said in one line and the run is kept for the session.
    void keep(const std::string& level, const Script& run);
    // Forgets what was read, so the next question reads the folder again.
    void reset();
    // The file that keeps a level's run; empty while session-only.
    std::string fileFor(const std::string& level) const;

    // Shown unless the player hid it; a damaged choice is said once and
    // counts as shown.
    bool ghostShown();
    void setGhostShown(bool shown);

    // Reads a run from text; the run must name its level and digest. On a
    // fault gives null and sets `why` (the line and the reason).
    static std::unique_ptr<Script> readRun(const std::string& text, std::string& why);

private:
    void followFolder();
    std::unique_ptr<Script> readFile(const std::string& path) const;

    const BestScores& scores;
    std::string readFrom;  // the folder what is known was read from
    bool folderKnown = false;
    std::map<std::string, std::unique_ptr<Script>> known;
    std::optional<bool> ghost;
};

}  // namespace Brinmoor
