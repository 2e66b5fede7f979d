#pragma once

#include <string>
#include <vector>

#include "core/Controls.h"
#include "core/GameScreen.h"
#include "core/GameSound.h"
#include "core/Settings.h"
#include "platform/ofTrueTypeFont.h"
#include "screens/MenuPointer.h"
#include "screens/Panel.h"
#include "screens/RectFill.h"

namespace Brinmoor {

class Game;

// The player's settings on a panel of rows, from the title menu or the
// pause: volumes, the game's speed, the looks that help (less motion,
// larger text, outlines), full screen and the ghost, and on a second page a
// key and a pad button for each action. Up and Down (or the player's own
// menu keys) move, Left and Right change a value, Enter or Space (or a
// click or a tap on a row) changes it to the next and opens the page of
// controls, Esc goes back. The pointer over a row moves the selection to it.
//
// A change takes effect at once and is saved at once. Choosing an action's
// row waits for the next key or pad button, which the program hands over
// before the game turns it (bindKey, bindButton); Esc cancels.
//
// A third page names the leaderboard: its server's address and the
// player's name, each typed into its row (typeText, typeKey, handed over as
// the keys are); Enter keeps what was typed, Esc leaves the row as it was.
class OptionsScreen : public GameScreen {
public:
    enum class Item {
        effects,
        music,
        speed,
        reduceMotion,
        textSize,
        outlines,
        fullScreen,
        ghost,
        controls,
        language,
        leaderboard,
        back,
        action,
        resetControls,
        backToOptions,
        server,
        player,
    };
    struct Row {
        Item item = Item::back;
        Action action = Action::pause;
    };
    enum class From { titleMenu, pause };
    static const char* const title;  // "Options"
    static constexpr int panelWidth = 760;
    static constexpr int panelHeight = 600;

    OptionsScreen();

    // The game whose settings it shows (its player's files' own); null
    // outside a game, when it shows settings of its own.
    Game* game = nullptr;

    void loadContent() override;
    void update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;

    // Where it goes back to when the player leaves.
    From from = From::titleMenu;
    // Waiting for the key or pad button of an action's row.
    bool isWaiting() const { return waiting; }
    // The key pressed while waiting: Esc cancels, a key another action or
    // the game holds is refused with a line naming what holds it.
    void bindKey(int key);
    void bindButton(ofPadButton button);
    // Typing into the leaderboard's server or name row.
    bool isTyping() const { return typing; }
    // The typed text: plain ASCII goes into the row, the rest is dropped
    // (the address and the name are kept as plain text).
    void typeText(const char* text);
    // A key while typing: Backspace takes the last character back, Enter
    // keeps the row if the leaderboard would take it, Esc leaves it as it
    // was; every other key is the text's.
    void typeKey(int key);

    // The rows of the page shown, and what each says.
    const std::vector<Row>& rows() const {
        return page == 0 ? mainRows : page == 1 ? controlRows : leaderboardRows;
    }
    std::string label(const Row& row) const;
    std::string value(const Row& row) const;
    std::string padValue(const Row& row) const;
    // The languages the row offers, in its order: "" (the system's), "en"
    // and those the game ships; how each is named there (in its own
    // language: a player who cannot read the current one finds theirs);
    // and the one `step` (1 or -1) along from `code`, round at the ends.
    static std::vector<std::string> languages();
    static std::string languageName(const std::string& code);
    static std::string nextLanguage(const std::string& code, int step);
    // The row under a game pixel, as the page is scrolled now; -1 for none.
    int rowAt(int x, int y) const;
    int rowTop(int index) const;
    int visibleRows() const;

    int page = 0;  // 0 the settings, 1 the controls, 2 the leaderboard
    int selected = 0;
    int firstShown = 0;
    // The line at the panel's foot: what a key press waits for, or why it
    // was refused.
    std::string message;
    // A setting changed since the program last looked (it applies them).
    bool changed = false;
    ofTrueTypeFont titleFont;
    ofTrueTypeFont rowFont;
    ofTrueTypeFont messageFont;

private:
    void layOut();
    void move(int step);
    // Changes the row's value by `step` (-1 or 1, wrapping), or does what
    // the row says.
    void activate(int index, int step);
    void leave();
    void settingsChanged();
    void keepSelectedShown();
    // Where the controls' keys start: a little left of the middle, or
    // further right where a language's longest action name needs it.
    float keysX() const;
    void fitMessage();
    void takeKey(int key);
    void takeButton(ofPadButton button);
    void keepTyped();

    Settings& settings();
    const Settings& settings() const;
    Settings unowned;
    std::vector<Row> mainRows;
    std::vector<Row> controlRows;
    std::vector<Row> leaderboardRows;
    bool typing = false;
    Item typingFor = Item::server;
    std::string typed;
    bool waiting = false;
    Action waitingFor = Action::pause;
    float scaleLaidOut = 0;
    // The message the message font was last fitted to.
    std::string messageFitted;
    int rowHeight = 42;
    int rowsTop = 0;
    int rowsBottom = 0;
    MenuPointer pointer;
    Panel panel;
    Panel selectedRow;
    RectFill rects;
    GameTexture sky;
    GameSound navSound;
    GameSound selectSound;
};

}  // namespace Brinmoor
