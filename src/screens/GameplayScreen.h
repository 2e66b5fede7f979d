#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "core/GameScreen.h"
#include "core/GameSound.h"
#include "core/ScreenLook.h"
#include "core/Vector.h"
#include "level/LevelData.h"
#include "platform/ofTrueTypeFont.h"
#include "screens/Ghost.h"
#include "screens/HintScreen.h"
#include "screens/JourneyRun.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MeltEffect.h"
#include "screens/Panel.h"
#include "screens/PauseScreen.h"
#include "screens/PlayerPauseScreen.h"
#include "screens/RectFill.h"
#include "world/LevelWorld.h"

namespace Brinmoor {

class Game;

// The screen a level is played on: it lets its world run, turns the world's
// events into overlays (a hint, the level's end), turns a click into a push
// on the snowflake, and draws the world, the score and a marker where the
// player is pressing. It never runs the base transition update.
class GameplayScreen : public GameScreen {
public:
    static constexpr int scoreFlashDraws = 10;
    // How a level opens: the story (the journey's first play), the level's
    // title card (a level chosen or gone on to), or straight into play (a
    // restart). A click or a key other than the level's own keys ends it.
    enum class Opening { story, card, none };
    static constexpr int cardFrames = 150;
    // The opening as a run names it: empty for the story, "card" or "none".
    static std::string openingName(Opening opening);
    static Opening openingNamed(const std::string& name);

    GameplayScreen();
    explicit GameplayScreen(const LevelData& levelData);
    // A level of `game`, which records its runs and keeps its bests; a level
    // of none (null) records and keeps nothing.
    GameplayScreen(Game* game, const LevelData& levelData);
    // A copy is a level of its own (its world's copy), on no stack.
    GameplayScreen(const GameplayScreen& other) = default;
    GameplayScreen& operator=(const GameplayScreen& other) = default;

    // Rasterises the score's and the banners' fonts, which are kept for the whole run: at
    // start-up, so that the frame a level begins in does not.
    static void prepareFonts();
    // Sets up the level from its data, intro first.
    void loadContent() override;
    // Frees the level and leaves the screen as new, ready to load again.
    void unloadContent() override;
    void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;
    // While the story's slide or the title card fills the view.
    bool coversWindow() const override {
        return world.introCoversView() || (world.introRunning && opening == Opening::card);
    }
    // Everything draw shows, from the view it chose.
    void drawLevel();
    void drawScore();
    // The signs of sound off and the ghost hidden, under the score.
    void drawSigns();
    void drawWatchBanner();
    // The level's title card, or the story's line saying it can be skipped.
    void drawOpening();
    // Builds the level afresh from its data and starts it again, straight
    // into play, once the stack's walk has returned.
    void restart();
    // Makes this screen the given level's the next time it unloads, opening
    // with its card: the level-complete panel's Next.
    void goOnTo(const LevelData& next);
    // The clock beside the score, and a split while one shows.
    void drawClock();
    // Where the shown ghost's run was at the same place: the first frame of
    // play its snowflake overlapped the rectangle; 0 when never.
    int ghostFrameAt(int x, int y, int width, int height) const;
    // The ghost being drawn, or null.
    const Ghost* shownGhost() const;
    Ghost* shownGhost() { return const_cast<Ghost*>(static_cast<const GameplayScreen&>(*this).shownGhost()); }

    // Belongs to `game`, as do its overlays; adds itself and them to `all`.
    void linkTo(Game* game);
    void listScreens(std::vector<GameScreen*>& all);

    // The game whose recorder and files the level uses; null for none.
    Game* game = nullptr;
    Opening opening = Opening::story;
    // A recorded run being watched: the level is played by the run's events
    // alone, records nothing, keeps no best and shows no ghost.
    bool watching = false;
    // Whose run is watched, for the banner that says so ("your best run").
    std::string watchedRun;
    // The hints the watched run showed as banners (its `banners` line): in
    // a watched run these, and only these, show as banners.
    std::vector<int> watchedBanners;
    // A hint seen before shows as a banner over play for this long, the
    // last part fading, and the level plays on.
    static constexpr int hintBannerFrames = 240;
    static constexpr int hintBannerFade = 30;
    // Whether a hint entered now shows as a banner: the player has seen it
    // (or the watched run showed it so).
    bool showsAsBanner(int hint);
    void drawHintBanner();
    std::string hintBannerText;  // the hint's own words, as the level gives them
    std::vector<std::string> hintBannerLines;
    Panel hintBanner;
    int hintBannerLeft = 0;  // frames the banner still shows
    int hintBannersShown = 0;
    // The level file's digest, read as the level loads; empty when the file
    // could not be read.
    std::string levelDigest;
    // Updates since the level loaded, whatever covered it: the clock a
    // run's events are counted by.
    int levelFrames = 0;
    // Frames the level has moved so far (not the intro, not the frames a
    // pause or a hint held it): the ghost's clock.
    int playFrames = 0;
    // The level is played in its game's journey (the level select's), while
    // that journey goes on.
    bool journeyLevel = false;
    JourneyRun* journeyPlayed() const;
    bool inJourney() const { return journeyPlayed() != nullptr; }
    // The best run's ghost, and whether the player wants it shown (G).
    Ghost ghost;
    bool showGhost = false;
    // The best time's run's ghost; G goes from the best score's ghost to
    // this one (when it is another run) and then to none.
    Ghost fastestGhost;
    bool showFastest = false;
    // The world best's ghost, when the player chose to race it on the level
    // select: taken from the leaderboard once its run is in (it may come
    // while the level plays) and drawn beside the player's own, in a tint
    // of its own. G shows and hides it with the player's ghost.
    Ghost worldGhost;
    bool showWorldGhost = false;
    // A split: the time at an ice cube or the North Pole against the shown
    // ghost's time at the same place, for splitShown updates.
    static constexpr int splitShown = 120;
    std::string splitText;
    bool splitAhead = false;
    int splitFrames = 0;
    // The ice cubes a split has been shown for, by sprite id.
    std::vector<int> splitCubes;

    LevelData levelData;
    bool showScore = false;
    ofTrueTypeFont scoreFont;
    ofTrueTypeFont scoreFlashFont;
    ofTrueTypeFont cardFont;
    ofTrueTypeFont cardSmallFont;
    RectFill rects;
    int lastScore = 0;
    int scoreFlashFrames = 0;
    // Whether this frame's score is drawn in the flash.
    bool scoreFlashing = false;
    LevelWorld world;
    Vector tapMarker;
    // The pad's aim, set by the program each frame: the direction from the
    // snowflake to the marker, and whether the pad is what the player uses.
    // The marker (game pixels, (0, 0, 0) when none) sits on a ring around
    // the snowflake; the pad's push is a press there.
    Vector padAim{0, 1, 0};
    bool padAiming = false;
    Vector padMarker;
    static constexpr double padRing = 64;
    // The pause the player opens with Esc or P.
    PlayerPauseScreen pauseScreen;
    // Shown while the game runs slower than its own pace.
    Chip assistedSign;
    int assistedSignSpeed = 100;
    // The overlays the level's events open: each hint entered, and the end.
    std::list<HintScreen> hintScreens;
    LevelCompleteScreen levelCompleteScreen;
    // What a melt looks and sounds like; the melts seen so far.
    MeltEffect meltEffect;
    GameSound meltSound;
    int meltsSeen = 0;
    // The text size the fonts were loaded at, and the language the signs were
    // made in (Translations::changes).
    float fontScale = 1.0f;
    unsigned long wordsLaidOut = 0;
    // The signs of the player's choices (sound off, ghost hidden) and the
    // banner over a watched run.
    ofTrueTypeFont signFont;
    Chip soundOffSign;
    Chip ghostHiddenSign;
    Chip ghostFastestSign;
    Chip worldGhostSign;
    Panel watchBanner;
    ofTrueTypeFont bannerFont;
    std::string watchTitle;
    std::string watchHelp;

private:
    static void loadScoreFonts(ofTrueTypeFont& plain, ofTrueTypeFont& flash, float scale = 1.0f);
    ScreenLook look() const;
    // The level's best score and run as the game keeps them: slowed runs
    // apart from the rest.
    std::string bestName() const;
    void followLook();
    void openOverlays();
    void showHintBanner(const std::string& text);
    void countScoreFlash();
    // Esc, P or a lost focus pauses; R restarts; G shows or hides the ghost.
    void handleComfortKeys(InputState& input);
    // A click, or a key that is not one of the level's own, ends the opening.
    void skipOpeningOnRequest(const InputState& input);
    void placePadMarker();
    // Does what the player chose on the pause panel; true when the level goes.
    bool takePauseChoice();
    // The view (x, y) is where the camera stood before the frame's update.
    void noticeMelt(int viewX, int viewY);
    void prepareWatchBanner();
    // The signs of the player's choices, in the font and language of now.
    void makeSigns();
    // "Score: 1400", in the player's language.
    std::string scoreLine() const;
    void prepareGhost();
    // Takes the world best's run for the ghost when it has come; one line
    // and no ghost when it cannot be raced on this level file.
    void takeWorldGhost();
    bool worldGhostWanted = false;
    // G: the best score's ghost, the best time's, none.
    void cycleGhost();
    // Does what the player chose on the level-complete panel; true when the
    // level goes.
    bool takeCompleteChoice();
    // After the world's frame: a split for each ice cube first reached.
    void noticeSplits();
    void showSplit(int frames, int against);
    // The level's first update starts its run; each frame it moves adds
    // to the run's path.
    void recordFrame(int frame, bool moved);
    bool started = false;
    // The intro's spare time, once the tiles are in, gets the overlays ready.
    bool overlaysPrepared = false;
    bool veilPrepared = false;  // on the graphics card, or left for the first overlay
    bool scoreFontsPrepared = false;
    bool overlayCopiesReleased = false;
    // The level this screen becomes when it next unloads.
    std::optional<LevelData> nextLevel;
};

}  // namespace Brinmoor
