#pragma once

#include <functional>
#include <vector>

#include "core/GameScreen.h"
#include "core/GameTexture.h"
#include "core/InputState.h"
#include "core/ScreenLook.h"

namespace Brinmoor {

// The screen stack, bottom first. Updated top down once per frame: the
// topmost screen that is on takes the input and covers those below it.
// The manager never owns or deletes its screens.
//
// Changes to the stack may be asked for at any time, from a screen's own
// update or input handling too. They wait in one queue and are applied in the
// order asked, between frames: when the update's walk over the stack has
// returned, and before the next walk for changes asked between frames. So a
// screen never leaves the stack under the walk that runs it, and a screen
// may ask for its own replacement. A screen is known by its address; one
// that is destroyed leaves the stack and the queue.
class ScreenManager {
public:
    ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;
    // Its screens outlive it: they are told they no longer have a manager.
    ~ScreenManager();

    // Loads the screen's content and puts it on top.
    void addScreen(GameScreen& screen);
    // Unloads the screen and takes it off; nothing when it is not on the stack.
    void removeScreen(GameScreen& screen);
    // Unloads `outgoing`, then loads `incoming` into its place (on top when
    // `outgoing` is not on the stack). The same screen twice starts it afresh.
    void replaceScreen(GameScreen& outgoing, GameScreen& incoming);
    // Unloads every screen, top first, and empties the stack. Changes asked
    // before the clear that are still waiting are dropped unapplied (they
    // would only be undone); changes asked after it apply after it.
    void clearAll();
    // Applies the waiting changes now, in order; update does this itself.
    void applyChanges();
    // Whether `screen` is the top of the stack and stays so once the waiting
    // changes are applied.
    bool isOnTop(const GameScreen& screen) const;
    // Whether a waiting change takes `screen` off the stack.
    bool isLeaving(const GameScreen& screen) const;
    // Drops every trace of a screen that is going away, at once.
    void forget(const GameScreen& screen);

    // The stack and the waiting changes of `other`, each screen replaced by
    // its counterpart here (`counterpart`), linked to this manager: how a
    // copy of a game gets its own stack. The stack here is empty before.
    void takeStackOf(const ScreenManager& other,
                     const std::function<GameScreen*(const GameScreen*)>& counterpart);

    void update(int frame, InputState& input);
    void draw(int frame);
    void drawFade(int alpha);

    std::vector<GameScreen*> screens;
    std::vector<GameScreen*> screensToUpdate;
    GameTexture fadeTexture;
    // How the player wants the screens drawn.
    ScreenLook look;

private:
    enum class Change { add, remove, replace, clear };
    struct Pending {
        Change change;
        GameScreen* screen;    // added, removed or replaced; null for a clear
        GameScreen* incoming;  // a replacement's new screen
    };

    void apply(const Pending& pending);
    void load(GameScreen& screen);
    void takeOff(GameScreen& screen);

    std::vector<Pending> pending;
};

}  // namespace Brinmoor
