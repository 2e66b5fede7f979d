#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/InputScript.h"
#include "core/LeaderboardLines.h"
#include "core/Medal.h"
#include "platform/ofTrueTypeFont.h"
#include "screens/JourneyRun.h"
#include "screens/Panel.h"
#include "screens/PauseScreen.h"

namespace Brinmoor {

class Game;

// The goal's overlay: a panel over the level with the medal earned (its
// stars), the score and the time against their bests (a new best marked in
// words as well as colour), and three choices: Next level (chosen at
// first), Retry and Levels. Opening it counts the level as finished and
// keeps its bests. Up and Down (w, s, the pad's stick) move the selection,
// Enter or Space (the pad's South) take it, a press on a row takes that
// row; N, R and L take theirs at once. Esc, or a press off the rows, goes back where
// the level was started from, as every press did before there were rows:
// the title menu, which gets the journey's next level ready, or the level
// select. The panel only says what was chosen; the level, which owns the
// panel, does it.
//
// With a leaderboard (a server named), a finished run can be sent: "Send to
// leaderboard" is a fourth row under Levels, taken as the others are (a
// press, Enter on it, the pad), and once sent the row gives way to the line
// the board gave: the rank ("12th of 340 on Duskwood"), or why not. The
// panel is taller then. Without a leaderboard, or for a run it would refuse
// (watched, slowed), none of this shows and the panel is as it always was.
//
// The panel draws no North Pole and no snowflake of its own: the level's
// own stand behind it.
class LevelCompleteScreen : public PauseScreen {
public:
    enum class Choice { none, next, retry, levels, back };
    static constexpr int entryCount = 3;
    static const std::array<const char*, entryCount> entryNames;
    // The last level's Next, which leads to the journey's end.
    static const char* const lastNextName;
    static const char* const title;     // "Level complete!"
    static const char* const star;      // "star.png", through the TextureCache
    static const char* const sendName;  // "Send to leaderboard"
    static constexpr int panelWidth = 560;
    static constexpr int panelHeight = 540;
    static constexpr int panelTop = 50;
    static constexpr int rowWidth = 340;
    static constexpr int rowHeight = 50;
    static constexpr int firstRowTop = 372;
    static constexpr int rowGap = 8;
    // With the leaderboard's row the panel grows by a row, half of it
    // upwards: everything above the rows moves up by `boardLift`.
    static constexpr int boardLift = 30;
    static constexpr int boardRowIndex = entryCount;
    // Added to the level's title for the bests and runs of slowed play, so
    // they stand apart from the level's own.
    static constexpr const char* assistedSuffix = "-assisted";

    LevelCompleteScreen() = default;
    explicit LevelCompleteScreen(const std::string& message);

    // Rasterises the panel's fonts, for the menu to do while it starts.
    static void prepareFonts();
    // Also records the score, the time and the medal among the bests, the
    // level as finished and the run as the level's best of either kind when
    // it is.
    void loadContent() override;
    void unloadContent() override {}
    void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;

    // The entry whose row holds a game pixel, or -1; `rows` rows, with the
    // panel as tall as the leaderboard's row makes it or not.
    static int entryAt(int x, int y, int rows = entryCount, bool withBoard = false);
    static int rowTop(int index, bool withBoard = false);
    // What the row says: the last level's Next names the journey's end.
    std::string entryName(int index) const;

    // Given before the overlay opens: the level the score counts for (its
    // title) and its file (for its par), the score reached, the play frames
    // it took, and whether it is the journey's last level.
    std::string levelName;
    std::string levelFile;
    int score = 0;
    int frames = 0;
    bool lastLevel = false;
    // What the record made of it, after.
    std::optional<int> best;
    bool newBest = false;
    std::optional<int> bestTime;
    bool newBestTime = false;
    Par par;
    Medal medal = Medal::none;
    // The level's run, given with the score: kept as the level's best run
    // when the score is a new best (or equals a best that has no run yet),
    // and as its fastest run when the time is.
    Script run;
    // The level was played in its game's journey: the panel says the
    // journey's clock and its split against the best journey's here.
    bool showJourney = false;
    const JourneyRun* journey() const;
    // The Next row's word while the next level's pictures are fetched (the
    // browser), or after the fetch failed; empty otherwise.
    std::string nextNote;
    // The run was played slowed down: its bests are kept apart.
    bool assisted = false;
    // The end of a run being watched: shown, but nothing is recorded and
    // nothing offered but the way back.
    bool watching = false;
    // The game whose files keep the score and the run; null for none, and
    // then nothing is kept.
    Game* game = nullptr;

    // The entry the keys stand on; Next each time the panel opens.
    int selected = 0;
    int hovered = -1;
    // What the player chose in the frame it was chosen; the level takes it.
    Choice chosen = Choice::none;

    // Whether the panel has the leaderboard's row, decided as it opens (so
    // nothing moves under the player's pointer), and what the row says: the
    // offer, then the line for the run sent. Read from the game's
    // leaderboard at each update.
    bool boardRow = false;
    LeaderboardOffer offer;
    // Rows the keys and presses choose among: the leaderboard's while it is
    // offered.
    int rowCount() const { return boardRow && offer.offered ? entryCount + 1 : entryCount; }
    // Sends the run to the leaderboard, once.
    void sendRun();

private:
    void keepRun(const std::string& bestName);
    void choose(Choice choice);
    void goBack();

    ofTrueTypeFont titleFont;
    ofTrueTypeFont lineFont;
    ofTrueTypeFont entryFont;
    ofTrueTypeFont smallFont;
    Panel panel;
    Panel tallPanel;
    std::string runText;  // the run as a file, for the leaderboard
    Panel selectedRow;
    Panel hoveredRow;
};

}  // namespace Brinmoor
