#pragma once

#include <string>
#include <vector>

#include "core/GameScreen.h"
#include "core/GameSound.h"
#include "platform/ofTrueTypeFont.h"
#include "screens/CreditsScreen.h"
#include "screens/EndingScreen.h"
#include "screens/GameplayScreen.h"
#include "screens/LevelSelectScreen.h"
#include "screens/MenuEntry.h"
#include "screens/MenuPointer.h"
#include "screens/OptionsScreen.h"
#include "screens/Panel.h"
#include "screens/RectFill.h"
#include "screens/StoryButton.h"

namespace Brinmoor {

class Game;

// The title menu: a sky, a column of entries that slides in from the left,
// and the selected entry swaying gently. It holds the game's one gameplay
// screen, which "Play" pushes.
class MenuScreen : public GameScreen {
public:
    static constexpr int slideDistance = 512;
    static constexpr int swayPixels = 10;
    static constexpr double swayFrames = 30.0;  // frames per radian of the sway

    // Empty; a game's menu before the title menu is set up.
    MenuScreen() = default;
    static const char* const firstLevel;  // "level1.xml", where the journey begins

    // Prepares the journey's next level of `game` in `gameplay`; loads
    // nothing of its own yet.
    MenuScreen(Game& game, std::string title);
    MenuScreen(const MenuScreen& other) = default;
    MenuScreen& operator=(const MenuScreen& other) = default;

    // The level "Play" continues the journey with: the first one not yet
    // finished, or empty once all are (then "Play" opens the level select).
    // Levels whose files cannot be read are passed over.
    std::string nextLevelFile() const;
    // Also prepares the journey's next level again when a level was played
    // since or the player's progress moved on.
    void loadContent() override;
    void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;
    void drawSmallPrint();
    // The player asked for less motion: no slide, no sway.
    bool reducesMotion() const;
    // The entry whose row holds a game pixel, as the column is drawn now
    // (sliding in included), or -1: each row spans its share of the
    // column's height and some way either side of the label, room for a
    // fingertip.
    int entryAt(int x, int y) const;
    // Where the column and the given entry's baseline are drawn now.
    double columnX() const;
    double entryY(int index) const;
    // From one entry's baseline to the next: a line and a fifth, closer
    // when that would take the column into the key line.
    double entryStep() const;

    // Belongs to `game`, as do the screens it holds; adds itself and them to `all`.
    void linkTo(Game& game);
    void listScreens(std::vector<GameScreen*>& all);

    // The game whose files tell the journey's progress; null outside a game.
    Game* game = nullptr;
    std::vector<MenuEntry> entries;
    GameplayScreen gameplay;
    // The level-select screen "Levels" opens; it holds the levels it starts.
    LevelSelectScreen levels;
    // Who made the game, which "Credits" opens.
    CreditsScreen credits;
    // The journey's end, after the last level's Next.
    EndingScreen ending;
    // The player's settings, which "Options" opens here and the pause too.
    OptionsScreen options;
    // "Play" started `gameplay` since it was prepared.
    bool levelPlayed = false;
    // Every level's pictures and sounds are ready since the menu came.
    bool levelContentReady = false;
    int selectedEntry = 0;
    int menuX = 0;
    int menuY = 0;
    std::string title;
    ofTrueTypeFont titleFont;
    GameSound navSound;
    GameSound selectSound;
    // "Play" was refused because the level could not be read; said once.
    bool playRefused = false;
    // New presses and moves of the mouse or a finger.
    MenuPointer pointer;
    // Off where the player has the on-screen buttons in place of keys.
    bool showKeyHelp = true;
    // On while a pad is the last thing used: the line names its buttons.
    bool showPadHelp = false;
    static const char* const padHelp;
    // The small print at the picture's edges: the keys, and the journey's
    // progress in words: levels finished, and the best of the level "Play"
    // starts (empty while there is none).
    static const char* const keyHelp;
    // The lines shown, with the player's own keys and buttons.
    std::string keyLine = keyHelp;
    std::string padLine = padHelp;
    ofTrueTypeFont smallFont;
    // The key line's, smaller than the rest where a language's line is long.
    ofTrueTypeFont keyFont;
    RectFill rects;
    std::string progressLine;
    std::string bestLine;
    // Every level of the journey is finished: "Play" opens the level select.
    bool journeyFinished = false;
    // A level of the journey is finished: "Play" goes on without the story.
    bool journeyStarted = false;
    // The sign of the sound off, in the top-right corner while the key line
    // shows (the corner buttons show it themselves).
    Chip soundOffSign;
    // The story on request (T, or a click on its button).
    StoryButton storyButton;
};

}  // namespace Brinmoor
