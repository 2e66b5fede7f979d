#pragma once

#include <string>

#include "screens/PauseScreen.h"

namespace Brinmoor {

// The goal's overlay: the level-complete picture over the whole window. A
// click clears the stack and brings the title menu back with level 1 ready.
class LevelCompleteScreen : public PauseScreen {
public:
    static const char* const picture;  // "levelcomplete.png", through the TextureCache

    LevelCompleteScreen() = default;
    explicit LevelCompleteScreen(const std::string& message);

    void unloadContent() override {}
    void update(int, bool, bool) override {}
    void handleInput(InputState& input) override;
    void draw(int frame) override;
};

}  // namespace Brinmoor
