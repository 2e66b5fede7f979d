#include "screens/TitleMenu.h"

#include <iostream>

#include "core/ScreenManager.h"
#include "platform/ofAppRunner.h"
#include "screens/MenuScreen.h"

namespace Brinmoor {

void setUpTitleMenu(ScreenManager& manager) {
    mainMenu = MenuScreen("");
    mainMenu.entries.emplace_back("Play", onPlay);
    mainMenu.entries.emplace_back("Exit", onExit);
    manager.addScreen(mainMenu);
}

void onPlay(MenuScreen& menu) {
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
    menu.manager->addScreen(menu.gameplay);
}

void onExit(MenuScreen&) {
    ofExit(0);
}

void returnToTitleMenu(ScreenManager& manager) {
    manager.clearAll();
    manager.addScreen(mainMenu);
}

}  // namespace Brinmoor
