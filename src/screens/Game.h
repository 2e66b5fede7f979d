#pragma once

#include <vector>

#include "core/InputState.h"
#include "core/Leaderboard.h"
#include "core/PlayerFiles.h"
#include "core/RunRecorder.h"
#include "core/ScreenManager.h"
#include "screens/MenuScreen.h"
#include "screens/RunReplay.h"

namespace Brinmoor {

class GameScreen;

// One game: the title menu and every screen it leads to, the stack they
// are shown on, the input they read, the recorder of the player's runs,
// the replayer of recorded ones and the player's files. Its screens reach
// these through it, never through anything program-wide, so two games
// never share anything but the read-only caches of pictures, fonts and
// sounds: they can run side by side in one process. A copy taken between
// frames is a game of its own, every link leading into the copy, and plays
// on alone from where the original stood.
class Game {
public:
    Game();
    Game(const Game& other);
    Game& operator=(const Game&) = delete;
    ~Game() = default;

    // Every screen the game holds, in an order a copy shares with the original.
    std::vector<GameScreen*> screens();
    std::vector<const GameScreen*> screens() const;
    // The screen of this game that stands where `theirs` stands in
    // `original`, which this game is a copy of; null for null.
    GameScreen* counterpart(const Game& original, const GameScreen* theirs);

    PlayerFiles files;
    RunRecorder recorder;
    InputState input;
    // Declared before the screens: it goes after them, and they leave it as they go.
    ScreenManager screenManager;
    MenuScreen menu;
    RunReplay replay;
    // Off unless the player named a server. The application takes its
    // answers at the start of each frame; nothing the play decides reads
    // it. A copy's is off: it plays on alone, away from the network.
    Leaderboard leaderboard;
    // The player chose "Race the world best" on the level select: a level
    // shows the world best run's ghost beside the player's own, once the
    // leaderboard has fetched it. For the session only.
    bool raceWorldBest = false;

private:
    void link();
};

}  // namespace Brinmoor
