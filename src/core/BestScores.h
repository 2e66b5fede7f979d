#pragma once

#include <map>
#include <optional>
#include <string>

namespace Brinmoor {

// The best score of each level (and beside it its best time and best
// medal), one small file per level in a folder of the
// player's, so a damaged file costs one level's best and no more. A file is
// replaced whole (written beside it under a name of its own, flushed, then
// renamed over it), so a crash or a full disk leaves the previous best as it
// was, and two games saving at once never mix their writes. The file is read
// again just before it is replaced: a best that another running game saved
// is never lowered. Without a folder the scores live for the session only.
class BestScores {
public:
    // Session-only until a folder is given.
    BestScores() = default;

    // Keeps the files in `folder`, creating it when missing. A folder that
    // cannot be made or written to is said once; scores then stay in memory.
    void useFolder(const std::string& folder);
    // Back to session-only, forgetting every score.
    void reset();

    // The level's best score, read from its file the first time. A missing,
    // unreadable or damaged file prints one line and counts as none.
    std::optional<int> best(const std::string& level);
    // Takes a finished level's score; true when it is a new best (the first
    // score of a level is one). A new best is saved; when saving fails it is
    // said in one line and kept for the session.
    bool record(const std::string& level, int score);

    // The level's best time, in play frames (60 a second), kept the same way
    // in a file of its own ("<title>.time"): a damaged one costs the time
    // alone. A level not yet timed says nothing.
    std::optional<int> bestTime(const std::string& level);
    // True when `frames` is a new best time (lower is better); saved at once.
    bool recordTime(const std::string& level, int frames);
    // The best medal the level has earned, as its rank (see core/Medal.h),
    // in "<title>.medal"; none until one is earned.
    std::optional<int> bestMedal(const std::string& level);
    bool recordMedal(const std::string& level, int rank);

    // The file that keeps a level's best; empty while session-only.
    std::string fileFor(const std::string& level) const;
    std::string timeFileFor(const std::string& level) const;
    bool isSessionOnly() const { return folder.empty(); }
    // The folder in use; empty while session-only.
    const std::string& folderPath() const { return folder; }

private:
    // What one kind of best is: its files' suffix, the word its lines start
    // with, and which way is better.
    struct Kind {
        const char* suffix;
        const char* label;
        bool higherIsBetter;
        // A missing file is said (the score's, as it always was) or not.
        bool sayMissing;
        const char* none;   // "no best score so far"
        const char* holds;  // "a score"
        std::map<std::string, std::optional<int>> known;
    };

    std::optional<int> bestOf(Kind& kind, const std::string& level);
    bool recordIn(Kind& kind, const std::string& level, int value);
    std::string fileIn(const Kind& kind, const std::string& level) const;
    // `sayWhy` prints the line for a missing, unreadable or damaged file.
    std::optional<int> readFile(const Kind& kind, const std::string& path, bool sayWhy = true) const;
    bool writeFile(const Kind& kind, const std::string& path, int value) const;

    std::string folder;
    Kind scores{".best", "Best scores", true, true, "no best score so far", "a score", {}};
    Kind times{".time", "Best times", false, false, "no best time so far", "a time", {}};
    Kind medals{".medal", "Medals", true, false, "no medal so far", "a medal", {}};
};

// The folder the game keeps its best scores in: $XDG_DATA_HOME/brinmoor, or
// ~/.local/share/brinmoor when that is not set; empty when neither is known.
std::string defaultBestScoreFolder();

}  // namespace Brinmoor
