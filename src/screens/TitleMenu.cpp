#include "screens/TitleMenu.h"

#include <iostream>

#include "core/ScreenManager.h"
#include "platform/ofAppRunner.h"
#include "screens/Game.h"
#include "screens/MenuScreen.h"
#include "screens/OptionsScreen.h"

namespace Brinmoor {

void setUpTitleMenu(Game& game) {
    MenuScreen& menu = game.menu;
    menu = MenuScreen(game, "");
    menu.entries.emplace_back("Play", onPlay);
    menu.entries.emplace_back("Levels", onLevels);
    menu.entries.emplace_back("Options", onOptions);
    menu.entries.emplace_back("Credits", onCredits);
    menu.entries.emplace_back("Exit", onExit);
    game.screenManager.addScreen(menu);
}

void onPlay(MenuScreen& menu) {
    // The whole journey done: the player picks the level to play again.
    if (menu.journeyFinished) {
        onLevels(menu);
        return;
    }
    // A level without the sizes to build it stays on the menu rather than
    // start a level that cannot run; the loader has said what was wrong.
    if (!menu.gameplay.levelData.isPlayable()) {
        if (!menu.playRefused)
            std::cout << "The level cannot be played: its file is missing or incomplete" << std::endl;
        menu.playRefused = true;
        return;
    }
    menu.exitScreen();
    menu.levelPlayed = true;
    menu.levels.played = -1;
    // The story opens the journey; a level gone on to opens with its card.
    menu.gameplay.opening =
        menu.journeyStarted ? GameplayScreen::Opening::card : GameplayScreen::Opening::story;
    menu.manager->addScreen(menu.gameplay);
}

void onLevels(MenuScreen& menu) {
    menu.exitScreen();
    menu.manager->addScreen(menu.levels);
}

void onOptions(MenuScreen& menu) {
    menu.exitScreen();
    menu.options.from = OptionsScreen::From::titleMenu;
    menu.manager->addScreen(menu.options);
}

void onCredits(MenuScreen& menu) {
    menu.exitScreen();
    menu.manager->addScreen(menu.credits);
}

void onExit(MenuScreen&) {
    ofExit(0);
}

bool playLevelNow(Game& game, const std::string& file, GameplayScreen::Opening opening) {
    GameplayScreen level(&game, LevelData(file));
    level.opening = opening;
    if (!level.levelData.isPlayable()) {
        std::cout << "The level \"" << file << "\" cannot be played: its file is missing or incomplete"
                  << std::endl;
        return false;
    }
    MenuScreen& menu = game.menu;
    menu.gameplay = level;
    menu.levelPlayed = true;
    menu.levels.played = -1;
    game.screenManager.clearAll();
    game.screenManager.addScreen(menu.gameplay);
    return true;
}

void returnToTitleMenu(Game& game) {
    game.screenManager.clearAll();
    game.screenManager.addScreen(game.menu);
}

void returnAfterLevel(Game& game) {
    if (game.menu.levels.played < 0) {
        returnToTitleMenu(game);
        return;
    }
    game.screenManager.clearAll();
    game.screenManager.addScreen(game.menu.levels);
}

}  // namespace Brinmoor
