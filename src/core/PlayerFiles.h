#pragma once

#include "core/BestRuns.h"
#include "core/BestScores.h"
#include "core/LevelProgress.h"
#include "core/Settings.h"

namespace Brinmoor {

// What one game keeps in the player's folder: the best scores, the best runs
// beside them, the levels finished and the player's settings (read by the
// program from the scores' folder; as they are first in tests and tools). Session-only until the scores are
// given a folder; the runs and the progress follow the scores' folder. A
// copy reads and writes the same folder but keeps what it has read apart.
struct PlayerFiles {
    PlayerFiles() = default;
    PlayerFiles(const PlayerFiles& other)
        : scores(other.scores),
          runs(other.runs, scores),
          progress(other.progress, scores),
          settings(other.settings) {}
    PlayerFiles& operator=(const PlayerFiles&) = delete;

    // Back to session-only, forgetting everything read.
    void reset() {
        scores.reset();
        runs.reset();
        progress.reset();
        settings.load("");
    }

    BestScores scores;
    BestRuns runs{scores};
    LevelProgress progress{scores};
    Settings settings;
};

}  // namespace Brinmoor
