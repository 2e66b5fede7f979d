#pragma once

#include <map>
#include <optional>
#include <string>

namespace Brinmoor {

// The best score of each level, one small file per level in a folder of the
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

    // The file that keeps a level's best; empty while session-only.
    std::string fileFor(const std::string& level) const;
    bool isSessionOnly() const { return folder.empty(); }
    // The folder in use; empty while session-only.
    const std::string& folderPath() const { return folder; }

private:
    // `sayWhy` prints the line for a missing, unreadable or damaged file.
    std::optional<int> readFile(const std::string& path, bool sayWhy = true) const;
    bool writeFile(const std::string& path, int score) const;

    std::string folder;
    std::map<std::string, std::optional<int>> known;
};

// The folder the game keeps its best scores in: $XDG_DATA_HOME/brinmoor, or
// ~/.local/share/brinmoor when that is not set; empty when neither is known.
std::string defaultBestScoreFolder();

}  // namespace Brinmoor
