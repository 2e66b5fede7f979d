#pragma once

#include <string>
#include <vector>

#include "core/GameScreen.h"
#include "core/GameSound.h"
#include "platform/ofTrueTypeFont.h"
#include "screens/MenuPointer.h"
#include "screens/Panel.h"

namespace Brinmoor {

class Game;

// Who made the game and under which licences its code, content and fonts
// are, on a panel over the menu's sky. Esc, Enter, Space, a click or a tap
// anywhere (the panel's "Back" among them) go back to the title menu.
class CreditsScreen : public GameScreen {
public:
    struct Line {
        std::string text;
        enum class Kind { heading, plain, quiet } kind = Kind::plain;
    };

    static constexpr int panelWidth = 800;
    static constexpr int panelHeight = 480;
    static const char* const title;  // "Credits"
    static const char* const back;   // "Back"

    CreditsScreen();

    // The game whose title menu "Back" returns to; null outside a game.
    Game* game = nullptr;

    void loadContent() override;
    void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;

    // What the panel says, line by line.
    static const std::vector<Line>& lines();

    ofTrueTypeFont titleFont;
    ofTrueTypeFont headingFont;
    ofTrueTypeFont textFont;
    ofTrueTypeFont backFont;

private:
    GameTexture backdrop;
    Panel panel;
    Panel backRow;
    GameSound selectSound;
    // A press that began under the menu is not a press here.
    MenuPointer pointer;
};

}  // namespace Brinmoor
