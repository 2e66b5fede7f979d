#pragma once

#include <array>
#include <string>

#include "platform/ofGamepad.h"

namespace Brinmoor {

// The actions a player can give a key and a pad button of their own.
enum class Action { pause, restart, mute, ghost, fullScreen, menuUp, menuDown, choose, back };
constexpr int actionCount = 9;

// The player's keys and pad buttons. The screens only ever know the game's
// own keys (P pauses, R restarts, ...): a key of the player's is turned into
// the game's key for its action as it arrives, and the game's key it
// replaces is dropped. So a run records the game's keys and replays the same
// whatever keys its player had, and with no key of the player's nothing is
// turned at all.
//
// Some keys always keep their meaning and cannot be taken: Esc (pause, back,
// and the way out of waiting for a key), Enter, the arrows, F11 and
// Alt+Enter (the window's full screen), and B (watch the best run).
class Controls {
public:
    static constexpr int none = 0;  // an action with no key of the player's
    static constexpr int noButton = -1;

    Controls();

    // The action's word in the settings file ("pause", "menu-up"), and its
    // name on screen ("Pause", "Menu up").
    static const char* word(Action action);
    static const char* name(Action action);
    // The game's own key for the action, which its screens know.
    static int gameKey(Action action);
    // The key the action has before the player gives it one (none for full
    // screen and back, which have only their fixed keys).
    static int defaultKey(Action action);
    static int defaultButton(Action action);
    // A key as the key line writes it: "P", "Esc", "F11", "Space".
    static std::string keyName(int key);
    // The same in the player's language, for the screen only: the settings
    // file keeps keyName's.
    static std::string shownKeyName(int key);
    // The key a name stands for (as keyName writes it, or a number); none
    // when it is not one.
    static int keyNamed(const std::string& name);

    int key(Action action) const { return keys[index(action)]; }
    int button(Action action) const { return buttons[index(action)]; }
    // Gives the action `key`; false with `why` naming what holds the key
    // ("Taken by Restart") when another action or a fixed key has it.
    bool setKey(Action action, int key, std::string& why);
    bool setButton(Action action, ofPadButton pressed, std::string& why);
    // Sets without a check, for the settings file (which is checked whole).
    void putKey(Action action, int key) { keys[index(action)] = key; }
    void putButton(Action action, int pressed) { buttons[index(action)] = pressed; }
    void reset();
    bool isDefault() const;
    // No key or button is given to two actions.
    bool isConsistent() const;

    // What a key pressed by the player is to the game: its own key, the
    // game's key it stands for, or -1 when it is a key the player moved away.
    int toGame(int key) const;
    // The player's full-screen key (the window itself keeps F11).
    bool isFullScreenKey(int key) const;
    // The game's key a pad button stands for, where the player is; -1 for none.
    int padToGame(ofPadButton pressed, bool inLevel) const;

    // The keys of an action as the key line shows them: "Esc or P", in the
    // player's language.
    std::string keysOf(Action action) const;
    std::string buttonOf(Action action) const;
    // The title menu's key line with the player's keys, and the pad's.
    std::string keyLine() const;
    std::string padLine() const;

private:
    static std::size_t index(Action action) { return static_cast<std::size_t>(action); }
    // What holds `key` besides `action`: an action's name or a fixed key's
    // use; empty when it is free.
    std::string holderOf(int key, Action action) const;

    std::array<int, actionCount> keys{};
    std::array<int, actionCount> buttons{};
};

}  // namespace Brinmoor
