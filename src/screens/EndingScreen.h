#pragma once

#include <string>
#include <vector>

#include "core/GameScreen.h"
#include "core/GameSound.h"
#include "core/GameTexture.h"
#include "platform/ofTrueTypeFont.h"
#include "screens/MenuPointer.h"
#include "screens/Panel.h"

namespace Brinmoor {

class Game;

// The journey's end, after the last level's Next: a few lines on a panel
// over the night sky, the medals earned along the way, then the level
// select on a click, a tap or a key (after a moment, so the press that
// chose Next does not skip it unread).
class EndingScreen : public GameScreen {
public:
    static const char* const title;  // "The journey's end"
    static constexpr int panelWidth = 640;
    static constexpr int panelHeight = 480;
    // Frames before a press may leave.
    static constexpr int readFrames = 30;

    EndingScreen();

    void loadContent() override;
    void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;

    // The game whose medals it counts and whose level select follows; null
    // outside a game.
    Game* game = nullptr;
    // The lines the panel says, the medals' among them.
    std::vector<std::string> lines;
    int shownFrames = 0;

private:
    // How to go on to the levels, for the input the player has.
    static std::string help();
    GameTexture backdrop;
    Panel panel;
    ofTrueTypeFont titleFont;
    ofTrueTypeFont textFont;
    ofTrueTypeFont smallFont;
    GameSound selectSound;
    MenuPointer pointer;
};

}  // namespace Brinmoor
