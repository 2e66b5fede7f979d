#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/InputScript.h"

namespace Brinmoor {

// Writes a level down as it is played: the input events the game takes,
// counted from the level's first frame as the simulator counts a script
// that names its level, and where the snowflake stood after each frame the
// level moved. A restart starts a new run; the goal ends one. Events are
// noted whatever is on the screen; only those from the level's first frame
// on join its run.
class RunRecorder {
public:
    // A run longer than an hour of frames is given up: it would be no one's
    // best, and the recorder's memory stays bounded however long a level is
    // left running.
    static constexpr int longestRun = 60 * 60 * 60;

    // Room for five minutes of positions, written through once, so that a
    // run's path neither copies itself as it doubles nor touches new memory
    // in play frames. Call while a level loads; the next run takes it.
    static constexpr std::size_t preparedPositions = std::size_t{60} * 60 * 5;
    void prepare();

    // An event the game takes just before the update of `event.frame`, the
    // program's own frame number.
    void note(const InputEvent& event);
    // The level's first update is the program's frame `frame`: a run of
    // that level starts there, holding the events already noted for it.
    // `opening` as a run names it: empty for the story, "card" or "none".
    void start(int frame, const std::string& level, const std::string& digest,
               const std::string& opening = "");
    // The level's hint `hint` showed as a banner in the run.
    void noteBanner(int hint);
    // The snowflake after the level's update in the program's frame `frame`.
    void notePosition(int frame, int x, int y);
    // Ends the run: what it recorded, or an empty script when none was
    // being recorded (or it grew too long).
    Script finish();
    // Forgets the events noted for `frame` and later: a detour the run must
    // not replay (the Options screen, opened from the pause) began there.
    void forgetFrom(int frame);
    // The run is played at `speed` per cent of the game's pace in this frame:
    // below 100 it is marked assisted, with the slowest speed it had.
    void noteSpeed(int speed);
    // Drops the run being recorded, if any.
    void stop();
    // Forgets everything, for a game starting from its first frame again.
    void reset();
    bool isRecording() const { return recording; }

private:
    bool recording = false;
    int firstFrame = 1;
    Script run;
    std::vector<PathPoint> preparedPath;  // empty, with its room made ready
    // The events noted for the newest frames, for a run that starts there.
    std::vector<InputEvent> latest;
};

}  // namespace Brinmoor
