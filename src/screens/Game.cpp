/*
 * Ties a game's screens to the game that owns them, and makes whole copies. Copying duplicates the
 * listed members, links the menu and replay to the new game, then rebuilds the screen stack by
 * matching screens by position.
 */
#include "screens/Game.h"

#include <cstddef>
#include <stdexcept>

namespace Brinmoor {

Game::Game() {
    link();
}

Game::Game(const Game& other)
    : files(other.files),
      recorder(other.recorder),
      input(other.input),
      menu(other.menu),
      replay(other.replay),
      raceWorldBest(other.raceWorldBest) {
    link();
    // The stack lists the original's screens: the copy's stand in their places.
    screenManager.takeStackOf(
        other.screenManager, [this, &other](const GameScreen* theirs) { return counterpart(other, theirs); });
}

// Matches by index: the original's third listed screen gives this game's third. Lists of different
// lengths, or a screen not listed, throw std::logic_error.
GameScreen* Game::counterpart(const Game& original, const GameScreen* theirs) {
    if (theirs == nullptr) return nullptr;
    const std::vector<const GameScreen*> all = original.screens();
    const std::vector<GameScreen*> mine = screens();
    if (all.size() != mine.size())
        throw std::logic_error("a game's copy holds other screens than the original");
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == theirs) return mine[i];
    throw std::logic_error("a screen on a game's stack that the game does not hold");
}

void Game::link() {
    menu.linkTo(*this);
    replay.linkTo(*this);
}

// counterpart() relies on this order, so a copy must list its screens exactly as the original
// does.
std::vector<GameScreen*> Game::screens() {
    std::vector<GameScreen*> all;
    menu.listScreens(all);
    replay.level.listScreens(all);
    return all;
}

std::vector<const GameScreen*> Game::screens() const {
    // Listing changes nothing.
    const std::vector<GameScreen*> all = const_cast<Game*>(this)->screens();
    return {all.begin(), all.end()};
}

}  // namespace Brinmoor
