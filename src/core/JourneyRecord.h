#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/InputScript.h"

namespace Brinmoor {

class BestScores;

// The best journey, the five levels played in a row on one clock, kept in
// the folder of the best scores: "journey" holds the clock at each level's
// end, a line each (the last is the journey's time), and "journey-1.run" to
// "journey-5.run" the run that finished each level, so the journey can be
// watched back. Each is replaced whole by the same safe writer; a damaged
// "journey" costs the best journey alone (said in one line), a damaged run
// costs the watching. While the best scores are session-only, so is this.
class JourneyRecord {
public:
    static constexpr const char* fileName = "journey";

    // The clock at each level's end of the best journey; empty when none.
    std::vector<int> bestSplits(const BestScores& scores);
    std::optional<int> bestTime(const BestScores& scores);
    // Takes a whole journey (a split and a run for each level); true when it
    // is the best so far, and then saved at once.
    bool record(const BestScores& scores, const std::vector<int>& splits, const std::vector<Script>& runs);
    // The best journey's runs in order; empty when any is missing or damaged.
    std::vector<Script> bestRuns(const BestScores& scores);
    // Forgets what was read.
    void reset();

    // Reads splits from text: positive frame counts, one a line, each larger
    // than the one before. Empty, with `why`, for anything else.
    static std::vector<int> parseSplits(const std::string& text, std::string& why);

private:
    void readIfNeeded(const BestScores& scores);
    std::string runFile(const BestScores& scores, std::size_t index) const;

    bool read = false;
    std::string readFrom;
    std::vector<int> splits;
    std::vector<Script> runs;
};

}  // namespace Brinmoor
