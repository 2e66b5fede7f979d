#pragma once

#include <string>

#include "screens/GameplayScreen.h"

namespace Brinmoor {

class Game;
class MenuScreen;

// Fills the game's menu with its entries and puts it on the game's stack.
void setUpTitleMenu(Game& game);
// The menu entries' actions.
void onPlay(MenuScreen& menu);
void onLevels(MenuScreen& menu);
void onOptions(MenuScreen& menu);
void onCredits(MenuScreen& menu);
void onExit(MenuScreen& menu);
// The story on request: the level "Play" starts (the first, once the
// journey is done), opened with the story.
void onStory(MenuScreen& menu);
// Starts the level in `file` straight away, as "Play" would but with no menu
// before it; its end brings the title menu back with the journey's next level prepared. When
// the level cannot be played, says so in one line, leaves the title menu as
// it was and gives false.
bool playLevelNow(Game& game, const std::string& file,
                  GameplayScreen::Opening opening = GameplayScreen::Opening::story);
// After a level: clears the stack and brings the menu back, which prepares
// the journey's next level again as it loads.
void returnToTitleMenu(Game& game);
// After a level's end: back to the level-select screen when the level was
// chosen there, to the title menu otherwise.
void returnAfterLevel(Game& game);
// The level-complete panel's choices, once its level has handed them on.
// Next: the journey's next level in `level` itself, opening with its card
// (after the last level, the journey's end); a level outside the journey
// goes back as returnAfterLevel does. Levels: the level select, with the
// level after the one played selected.
// Where the next level's pictures are fetched first (the browser), Next
// waits for them: false while they are on their way, with `note` set to
// what the Next row says meanwhile (or after a failed fetch).
bool goOnAfterLevel(Game& game, GameplayScreen& level, std::string& note);
void openLevelsAfterLevel(Game& game, const GameplayScreen& level);
// The level select on its own, as after the journey's end.
void openLevelSelect(Game& game);
// Starts a journey at its first level, from the level select (whose
// journey it is). False, with nothing changed, when the level cannot be
// played.
bool startJourney(Game& game);

}  // namespace Brinmoor
