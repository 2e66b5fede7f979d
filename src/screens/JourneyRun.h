#pragma once

#include <string>
#include <vector>

#include "core/InputScript.h"
#include "core/JourneyRecord.h"

namespace Brinmoor {

// A journey being played: the five levels in a row on one clock, started
// from the level select. The clock counts every play frame of the journey,
// the tries given up by a restart among them; at each level's end it is a
// split, and the try that finished the level is its run. Leaving the levels'
// way (the level select, the menu) gives the journey up.
struct JourneyRun {
    bool active = false;
    // The play frames before the level's current try.
    int spentFrames = 0;
    std::vector<int> splits;
    std::vector<Script> runs;
    // The best journey's splits as the journey started, to split against.
    std::vector<int> bestSplits;
    // Set once the last level's end made this journey whole.
    bool finished = false;
    bool newBest = false;

    void start(std::vector<int> best) {
        *this = JourneyRun();
        active = true;
        bestSplits = std::move(best);
    }
    void giveUp() { active = false; }
    // The clock during a try that has run `playFrames`.
    int clock(int playFrames) const { return spentFrames + playFrames; }
    // A try given up by a restart still counts.
    void restarted(int playFrames) { spentFrames += playFrames; }
    // A level's end: its split and its run.
    void levelFinished(int playFrames, const Script& run) {
        spentFrames += playFrames;
        splits.push_back(spentFrames);
        runs.push_back(run);
    }
    // The best journey's clock at the end of the level just finished (from
    // 1); 0 when there is none to split against.
    int bestSplitAt(std::size_t levels) const {
        return levels >= 1 && levels <= bestSplits.size() ? bestSplits[levels - 1] : 0;
    }
};

}  // namespace Brinmoor
