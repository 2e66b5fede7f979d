#pragma once

#include <string>
#include <vector>

#include "core/InputScript.h"
#include "core/Leaderboard.h"

namespace Brinmoor {

// What the screens show of a leaderboard, apart from how they draw it, so a
// screen needs one call for each: the level-complete screen's offer and the
// rank line after it, and the level select's world top three. With the
// leaderboard off, there is nothing to show and nothing is asked.

// The level-complete screen's part: whether to offer "Send to leaderboard"
// for the run just finished, and the line to show for it (the rank,
// "Sending...", why it waits or was refused). Another run of the same level
// is offered afresh.
struct LeaderboardOffer {
    bool offered = false;
    std::string label;  // "Send to leaderboard" while offered
    std::string line;   // empty until the run is sent
};
LeaderboardOffer leaderboardOffer(const Leaderboard& board, const Script& run);
// The same for the run's file text, which a screen asking every frame
// formats once.
LeaderboardOffer leaderboardOffer(const Leaderboard& board, const std::string& runText);

// The player chose "Send to leaderboard": the run goes as its file's text,
// the same the game keeps as a best run. Sent once, whatever the presses.
void sendToLeaderboard(Leaderboard& board, const std::string& level, const Script& run);
void sendToLeaderboard(Leaderboard& board, const std::string& level, const std::string& runText);

// The level select's part: the world's best three of a level by score and by
// time, as lines ("1. Ada  3900", "1. Ada  0:30.92"), asked for the first
// time they are wanted, and again a while after a failure (the leaderboard's
// retryFrames), never while an answer is awaited; `line` says why there are
// none ("Reading the world's best...").
struct WorldTop {
    std::vector<std::string> byScore;
    std::vector<std::string> byTime;
    std::string line;
};
WorldTop worldTop(Leaderboard& board, const std::string& level);

// A time in play frames (60 a second) as minutes, seconds and hundredths.
std::string frameTime(long long frames);

}  // namespace Brinmoor
