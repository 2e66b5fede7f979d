#pragma once

#include <set>
#include <string>

#include "core/SeenHints.h"

namespace Brinmoor {

class BestScores;

// Which levels the player has finished, kept beside the best scores in their
// folder (one file, "progress", a finished level's title a line) and
// replaced whole the way a best score is. A missing or damaged file costs
// the progress it held and nothing more: it is said in one line and the
// levels count as unfinished until the next one is finished. While the best
// scores are session-only, so is the progress.
class LevelProgress {
public:
    static constexpr const char* fileName = "progress";

    explicit LevelProgress(const BestScores& scores) : hints(scores), scores(scores) {}
    // What `other` has read, beside `scores` (the copy's own).
    LevelProgress(const LevelProgress& other, const BestScores& scores)
        : hints(other.hints, scores),
          scores(scores),
          read(other.read),
          readFrom(other.readFrom),
          finished(other.finished) {}
    LevelProgress(const LevelProgress&) = delete;
    LevelProgress& operator=(const LevelProgress&) = delete;

    bool isFinished(const std::string& level);
    // Saves at once; a save that fails is said in one line and the level
    // stays finished for the session.
    void markFinished(const std::string& level);
    // Forgets what was read, so the next question reads the folder again;
    // the hints too.
    void reset();

    // The hints the player has seen, kept beside the progress.
    SeenHints hints;

    // The file in the best scores' folder; empty while session-only.
    std::string filePath() const;

private:
    void readIfNeeded();
    // Empty when saved, else why not.
    std::string save() const;

    const BestScores& scores;
    bool read = false;
    std::string readFrom;  // the folder `finished` was read from
    std::set<std::string> finished;
};

}  // namespace Brinmoor
