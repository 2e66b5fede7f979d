#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/GameScreen.h"
#include "core/GameSound.h"
#include "core/GameTexture.h"
#include "core/LeaderboardLines.h"
#include "core/Medal.h"
#include "platform/ofTrueTypeFont.h"
#include "screens/GameplayScreen.h"
#include "screens/JourneyRun.h"
#include "screens/MenuPointer.h"
#include "screens/Panel.h"
#include "screens/RectFill.h"

namespace Brinmoor {

class Game;

// The journey's levels in a column: each with its preview, title, best and
// par scores, and whether it is finished. A level opens once the one before
// it is finished; the first is always open. Keys (w/s or the arrows, Enter),
// a press that begins on a row, or a tap choose, and the pointer over a row
// selects it; Esc goes back to the title menu. A locked level says what
// opens it. A level started here comes back here when it is finished, with the
// next one selected. A level with a best run offers to watch it: B, or a
// press on "Watch best run" in its row; the watching ends back here.
//
// With a leaderboard (a server named) the rows move left for a column of the
// world's best: the selected level's top three by score and by time, and
// "Race the world best" (R, Left or Right, the pad's left and right, or a
// press on it), which has the level's world best run fetched and raced as a
// second ghost in play. Without one the screen is as it always was.
class LevelSelectScreen : public GameScreen {
public:
    static constexpr int rowsTop = 104;
    static constexpr int rowHeight = 104;
    static constexpr int rowsLeft = 120;
    static constexpr int rowsWidth = 720;
    // The rows and the world's column with a leaderboard.
    static constexpr int boardRowsLeft = 28;
    static constexpr int boardRowsWidth = 640;
    static constexpr int worldLeft = 682;
    static constexpr int worldWidth = 256;
    static constexpr int raceTop = 452;
    static constexpr int raceHeight = 56;

    struct Row {
        std::string file;
        std::string title;
        Par par;
        std::optional<int> best;
        std::optional<int> bestTime;  // play frames
        Medal medal = Medal::none;
        bool finished = false;
        bool open = false;
        // A best run kept for the level, recorded on its file as it is now.
        bool hasRun = false;
        GameTexture preview;
    };

    LevelSelectScreen();
    LevelSelectScreen(const LevelSelectScreen& other) = default;
    LevelSelectScreen& operator=(const LevelSelectScreen& other) = default;

    // Reads the rows afresh: a level may have been finished since.
    void loadContent() override;
    void unloadContent() override;
    void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;

    // Starts the row's level when it is open; false when it is not, or when
    // its file cannot be played (said in one line).
    bool choose(int row);
    // Plays the row's best run, when it has one it can play.
    bool watchBestRun(int row, InputState& input);
    // "Journey" (J, or a press on it): the five levels in a row on one
    // clock, once every level is finished; false with a notice before.
    bool chooseJourney();
    // "Watch journey" (V, or a press on it): the best journey's five runs
    // one after another, when there is one.
    bool watchJourney(InputState& input);
    // Whether a point of the picture is on the heading's "Journey" or
    // "Watch journey".
    static bool isOnJourney(int x, int y);
    static bool isOnWatchJourney(int x, int y);
    // The best journey's time, read as the screen loads.
    std::optional<int> bestJourney;
    bool journeyWatchable = false;
    // The row under a point of the game's picture, or -1; `withBoard` for
    // the rows beside the world's column.
    static int rowAt(int x, int y, bool withBoard = false);
    // Whether a point of the picture is on a row's "Watch best run".
    static bool isOnWatch(int x, int y, bool withBoard = false);
    // Whether a point of the picture is on "Race the world best".
    static bool isOnRace(int x, int y);

    // The world's column shows (the game's leaderboard is on), decided as
    // the screen loads; the selected level's world top as last read.
    bool worldColumn = false;
    WorldTop world;
    // Turns "Race the world best" on or off; on, the selected level's world
    // best run is fetched.
    void toggleRace();
    // What the column says of the run to race: fetching it, whose it is, or
    // that there is none; in the fonts' encoding.
    std::string raceLine() const;

    // The game whose files tell the rows and whose replayer plays a best
    // run; null outside a game (no bests, no runs, nothing finished).
    Game* game = nullptr;
    std::vector<Row> rows;
    int selected = 0;
    // The row whose level was started here, until this screen comes back.
    int played = -1;
    GameplayScreen gameplay;
    // The journey started here, played on `gameplay` level after level.
    JourneyRun journey;

    // The row chosen while its level's pictures are still being fetched, and
    // the row whose fetch failed, or -1.
    int fetching = -1;
    int fetchFailed = -1;
    // The row being fetched is the journey's first level.
    bool journeyFetching = false;
    // A line that answers a choice the screen cannot take (a locked level),
    // and the frames it stays.
    std::string notice;
    int noticeFrames = 0;
    static constexpr int noticeShown = 180;

    // What a locked row says opens it: finishing the level before it.
    std::string lockedLine(int row) const;
    // The key line, naming B only where the selected level has a run to watch.
    std::string helpLine() const;
    void fitLines(const ScreenLook& look);
    // "Best 3900   Fastest 0:31.20      Par 4200 in 0:30.00", or what of it the row has.
    static std::string scoresLine(const Row& row);

private:
    static std::string contentFolder(const Row& row);
    // The selected level's world best, asked for once each time the screen
    // loads while the race is on.
    void fetchWorldBest();
    std::set<std::string> worldBestAsked;
    void drawWorld();
    void fetchSelected();
    void drawRow(int index, int y, int frame);

    ofTrueTypeFont headingFont;
    ofTrueTypeFont titleFont;
    ofTrueTypeFont smallFont;
    // The smaller text of lines that must fit beside others (fitLines).
    ofTrueTypeFont scoresFont;
    ofTrueTypeFont statusFont;
    ofTrueTypeFont keysFont;
    ofTrueTypeFont worldHeadingFont;
    ofTrueTypeFont raceFont;
    GameSound navSound;
    GameSound selectSound;
    // A press counts where it begins: one held from the screen before does not.
    bool pressHeld = true;
    // The pointer's moves select the row under it, as on the title menu.
    MenuPointer pointer;
    RectFill rects;
};

}  // namespace Brinmoor
