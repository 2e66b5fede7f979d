#pragma once

#include <string>
#include <vector>

#include "core/InputScript.h"
#include "screens/GameplayScreen.h"

namespace Brinmoor {

class Game;
class InputState;
class ScreenManager;

// A recorded run played back in the game, as the simulator plays it: the
// run's level starts, and each of its events reaches the game just before
// the level's update it was recorded for, counted from the level's first
// frame. The player's own presses never reach the level: a key or a click
// ends the watching. The level's end stays up a few seconds, then the
// screen the run was started from comes back.
class RunReplay {
public:
    // How long the level's end shows before the watching ends by itself.
    static constexpr int endFrames = 180;
    // A run whose level never ends is left this long after its last event
    // (ten minutes, as the simulator waits for a milestone).
    static constexpr int idleFrames = 60 * 60 * 10;

    // Whether `run` can be watched here: its level must be one the game has
    // and its digest that level file's. Gives the level file; else false
    // with the reason, in words for the player.
    static bool fits(const Script& run, std::string& levelFile, std::string& why);

    // Starts watching `run` (which fits) at once, in place of whatever is on
    // the stack; at its end the title menu comes back, or the level-select
    // screen with `backToLevels`.
    void watch(ScreenManager& manager, InputState& input, const Script& run, const std::string& levelFile,
               bool backToLevels = false);
    // A run to watch from the next frame on (the command line's, or a file
    // the page was given), whatever is on the screen then; where the level's
    // pictures are fetched first (the browser), from the frame they are in.
    void watchNext(const Script& run, const std::string& levelFile, bool backToLevels = false);
    // The best journey watched back: its runs one after another, each
    // level's end shown as any run's, then the level select. Between frames
    // only. A run that does not fit ends it there, said in one line.
    void watchJourney(std::vector<Script> runs, ScreenManager& manager, InputState& input);
    // Starts the run given to watchNext, if any; between frames only.
    void startQueued(ScreenManager& manager, InputState& input);

    // Before the frame's update: the events due for the level's next update.
    void beforeUpdate(InputState& input);
    // After the update: ends the watching when the level's end has shown
    // long enough, or the level has gone.
    void afterUpdate(ScreenManager& manager, InputState& input);
    // The player pressed something: back to where the run was started from.
    void leave(ScreenManager& manager, InputState& input);

    bool isWatching() const { return watching; }
    // While a run recorded with the story is in its story: the program runs
    // those frames at once, undrawn, so the watching starts at the level
    // and every frame of the run still comes as it was recorded.
    bool isInStory() const {
        return watching && level.opening == GameplayScreen::Opening::story && level.world.introRunning;
    }
    // At most this many frames of the story a frame (the whole of it).
    static constexpr int storyStepsPerFrame = 2 * LevelWorld::introFrames;
    // Belongs to `game`: the screens the watching ends on are its.
    void linkTo(Game& game);
    Game* game = nullptr;
    // The level the run is played on: a screen of the replay's own, so the
    // menu's levels are never touched by a run.
    GameplayScreen level;

private:
    void finish(ScreenManager& manager, InputState& input);
    void startWatching(ScreenManager& manager, InputState& input, const Script& run,
                       const std::string& levelFile, bool backToLevels, const std::string& whose);
    // The journey's next run; false when none is left or it does not fit.
    bool watchNextOfJourney(ScreenManager& manager, InputState& input);
    std::string journeyWhose() const;

    bool watching = false;
    bool backToLevels = false;
    // The run's events, stamped with the level's frames.
    ofInputQueue events;
    int lastEventFrame = 0;
    int shownEnd = 0;
    Script queued;
    std::string queuedLevel;
    // The data folder of the queued level's pictures, and where its end goes.
    std::string queuedFolder;
    bool queuedToLevels = false;
    std::string queuedWhose;
    // The journey being watched back and the next of its runs.
    std::vector<Script> journeyRuns;
    std::size_t journeyNext = 0;
};

}  // namespace Brinmoor
