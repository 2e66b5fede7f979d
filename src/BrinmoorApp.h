#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/InputScript.h"
#include "core/OnScreenButtons.h"
#include "core/PadControls.h"
#include "platform/ofBaseApp.h"
#include "platform/ofSoundPlayer.h"
#include "screens/Game.h"

// The application object: receives the kit's callbacks, counts frames and
// runs its game's screen stack. It owns the game and everything the play
// holds; the frame number is the game's only clock. A copy taken between
// frames plays on alone, as the game's own copy does.
class BrinmoorApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void textTyped(const char* text) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased(int x, int y, int button) override;
    void mouseMoved(int x, int y) override;
    void windowFocusLost() override;
    void padPressed(ofPadButton button) override;
    void padReleased(ofPadButton button) override;
    void padStickMoved(float x, float y) override;

    int frameNumber = 0;
    Brinmoor::Game game;
    Brinmoor::OnScreenButtons buttons;
    Brinmoor::PadControls pad;
    // The player's settings (the game's, with its other player's files)
    // and the screen they are set on.
    Brinmoor::Settings& settings() { return game.files.settings; }
    Brinmoor::OptionsScreen& options() { return game.menu.options; }
    const Brinmoor::OptionsScreen& options() const { return game.menu.options; }
    // The game plays music (the program turns it on; the simulator, whose
    // traces list every sound, and the tests do not unless they ask).
    bool playsMusic = false;
    ofSoundPlayer music;
    // The music file playing; empty for none.
    std::string musicFile;
    // The music of the title menu, and of a level (by its title: the loop
    // lives in the level's folder, and comes with its pack in the browser).
    static std::string titleMusic();
    static std::string levelMusic(const std::string& levelTitle);

    // The leaderboard: `connect` turns the game's on for a server and a
    // player name (the program's way, with its HTTP client and the player's
    // folder); a server or a name given for the run (--server, --player)
    // stands in for the settings' own, which the Options screen sets.
    std::function<void(const std::string& server, const std::string& player)> connectLeaderboard;
    std::string serverGiven;
    std::string playerGiven;

    // What the player sees, in a word: "menu", "levels", "credits", "options",
    // "intro", "play", "hint", "pause", "level-complete" or "other".
    std::string shownState() const;

private:
    // For tests that watch the window from outside: with the environment's
    // BRINMOOR_STATE_FILE set at start, each change of shownState is written
    // to that file, which holds the newest alone.
    void noteShownState();
    std::string stateFile;
    std::string stateNoted;

    // One frame of the game: events, update, the end of the frame's input.
    void step();
    // The buttons that mean something on the screens now on the stack.
    void chooseButtons();
    void noteButtonKey();
    bool inLevel() const;
    // The level-complete panel is up over a level.
    bool levelCompleteShown() const;
    void takeKey(int key);
    void takeKeyUp(int key);
    void takePress(int x, int y);
    void takeRelease();
    // Settings to the sound, the pace, the screens and the key lines.
    void applySettings();
    // The settings' language as last followed; none before the first look,
    // when main has already chosen (the settings', or --lang for the run).
    std::optional<std::string> languageFollowed;
    // The server and name the leaderboard was last turned on for.
    std::optional<std::pair<std::string, std::string>> leaderboardFollowed;
    void followLeaderboard();
    // Keys pressed while a row was typed into, whose releases are the
    // row's too.
    std::set<int> keysTyped;
    void followMusic();
    // The Options screen is on the stack: what the player does there is no
    // part of a level's run.
    bool optionsOpen() const;
    void note(const Brinmoor::InputEvent& event);
    bool optionsWereOpen = false;

    // The key each pad button's press gave, for its release: the screen may
    // have changed in between.
    std::array<int, ofPadButtonCount> padKeys = filledPadKeys();
    bool padPushing = false;
    static std::array<int, ofPadButtonCount> filledPadKeys() {
        std::array<int, ofPadButtonCount> keys{};
        keys.fill(-1);
        return keys;
    }
};
