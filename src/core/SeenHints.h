#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Brinmoor {

class BestScores;

// Which of each level's hints the player has seen, kept beside the best
// scores in their folder (one file, "hints", a line "NUMBER TITLE" a hint,
// numbered from 1 in the level's order) and replaced whole as the progress
// is. A hint seen before shows as a banner that leaves the level playing; a
// new one stops it. A missing or damaged file costs what it held: said in
// one line, and every hint stops the level once more. While the best scores
// are session-only, so is this.
//
// A scripted game (the simulator) follows its script instead: the hints the
// script names show as banners in whatever level it plays, no other does,
// and nothing is remembered, so a script plays the same whatever the
// player's folder holds.
class SeenHints {
public:
    static constexpr const char* fileName = "hints";

    explicit SeenHints(const BestScores& scores) : scores(scores) {}
    // What `other` has read and follows, beside `scores` (the copy's own).
    SeenHints(const SeenHints& other, const BestScores& scores)
        : scores(scores),
          read(other.read),
          readFrom(other.readFrom),
          seen(other.seen),
          scripted(other.scripted),
          scriptBanners(other.scriptBanners) {}
    SeenHints(const SeenHints&) = delete;
    SeenHints& operator=(const SeenHints&) = delete;

    bool isSeen(const std::string& level, int hint);
    // Saves at once; a save that fails is said in one line and the hint
    // stays seen for the session.
    void markSeen(const std::string& level, int hint);
    // From now on the hints in `banners` count as seen, in every level, and
    // no other; nothing is saved.
    void followScript(const std::vector<int>& banners);
    bool followsScript() const { return scripted; }
    // Forgets what was read and any script, so the next question reads the
    // folder again.
    void reset();

    // The file in the best scores' folder; empty while session-only.
    std::string filePath() const;

private:
    void readIfNeeded();
    // Empty when saved, else why not.
    std::string save() const;

    const BestScores& scores;
    bool read = false;
    std::string readFrom;  // the folder `seen` was read from
    std::set<std::pair<std::string, int>> seen;
    bool scripted = false;
    std::set<int> scriptBanners;
};

}  // namespace Brinmoor
