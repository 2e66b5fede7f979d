#pragma once

#include <optional>
#include <string>

#include "screens/PauseScreen.h"

namespace Brinmoor {

// The goal's overlay: the level-complete picture over the whole window, with
// the level's score and best score below it. Opening it counts the level as
// finished. A click clears the stack and brings back the screen the level
// was started from: the title menu, which gets level 1 ready, or the
// level-select screen.
class LevelCompleteScreen : public PauseScreen {
public:
    static const char* const picture;  // "levelcomplete.png", through the TextureCache

    LevelCompleteScreen() = default;
    explicit LevelCompleteScreen(const std::string& message);

    // Also records the score among the best scores, and the level as finished.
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
};

}  // namespace Brinmoor
