#pragma once

#include <optional>
#include <string>

#include "core/InputScript.h"
#include "screens/PauseScreen.h"

namespace Brinmoor {

class Game;

// The goal's overlay: the level-complete picture over the whole window, with
// the level's score and best score below it. Opening it counts the level as
// finished. A click clears the stack and brings back the screen the level
// was started from: the title menu, which gets level 1 ready, or the
// level-select screen.
class LevelCompleteScreen : public PauseScreen {
public:
    static const char* const picture;  // "levelcomplete.png", through the TextureCache
    // Added to the level's title for the best score and run of slowed play,
    // so they stand apart from the level's own.
    static constexpr const char* assistedSuffix = "-assisted";

    LevelCompleteScreen() = default;
    explicit LevelCompleteScreen(const std::string& message);

    // Also records the score among the best scores, the level as finished
    // and the run as the level's best when it is.
    void loadContent() override;
    void unloadContent() override {}
    void update(int, bool, bool) override {}
    void handleInput(InputState& input) override;
    void draw(int frame) override;

    // The level the score counts for (its title) and the score reached,
    // given before the overlay opens; what the record made of it, after.
    std::string levelName;
    int score = 0;
    std::optional<int> best;
    bool newBest = false;
    // The level's run, given with the score: kept as the level's best run
    // when the score is a new best, or equals a best that has no run yet.
    Script run;
    // The run was played slowed down: its best is kept apart.
    bool assisted = false;
    // The end of a run being watched: shown, but nothing is recorded.
    bool watching = false;
    // The game whose files keep the score and the run; null for none, and
    // then nothing is kept.
    Game* game = nullptr;

private:
    void keepRun(const std::string& bestName);
};

}  // namespace Brinmoor
