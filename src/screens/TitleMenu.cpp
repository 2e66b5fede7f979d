#include "screens/TitleMenu.h"

#include <iostream>

#include "core/BestRuns.h"
#include "core/BestScores.h"
#include "core/ScreenManager.h"
#include "level/Journey.h"
#include "platform/ofAppRunner.h"
#include "platform/ofContentPack.h"
#include "screens/MenuScreen.h"

namespace Brinmoor {

void setUpTitleMenu(ScreenManager& manager) {
    mainMenu = MenuScreen("");
    mainMenu.entries.emplace_back("Play", onPlay);
    mainMenu.entries.emplace_back("Levels", onLevels);
    mainMenu.entries.emplace_back("Credits", onCredits);
    mainMenu.entries.emplace_back("Exit", onExit);
    manager.addScreen(mainMenu);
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

void onCredits(MenuScreen& menu) {
    menu.exitScreen();
    menu.manager->addScreen(menu.credits);
}

void onExit(MenuScreen&) {
    ofExit(0);
}

bool playLevelNow(ScreenManager& manager, const std::string& file, GameplayScreen::Opening opening) {
    GameplayScreen level{LevelData(file)};
    level.opening = opening;
    if (!level.levelData.isPlayable()) {
        std::cout << "The level \"" << file << "\" cannot be played: its file is missing or incomplete"
                  << std::endl;
        return false;
    }
    mainMenu.gameplay = level;
    mainMenu.levelPlayed = true;
    mainMenu.levels.played = -1;
    manager.clearAll();
    manager.addScreen(mainMenu.gameplay);
    return true;
}

void returnToTitleMenu(ScreenManager& manager) {
    mainMenu.levels.journey.giveUp();
    manager.clearAll();
    manager.addScreen(mainMenu);
}

void returnAfterLevel(ScreenManager& manager) {
    mainMenu.levels.journey.giveUp();
    if (mainMenu.levels.played < 0) {
        returnToTitleMenu(manager);
        return;
    }
    manager.clearAll();
    manager.addScreen(mainMenu.levels);
}

}  // namespace Brinmoor

namespace Brinmoor {

namespace {
// The level's place in the journey, or -1.
int journeyIndex(const std::string& file) {
    const std::vector<JourneyLevel>& levels = journeyLevels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (file == levels[i].file) return static_cast<int>(i);
    return -1;
}
}  // namespace

bool goOnAfterLevel(ScreenManager& manager, GameplayScreen& level, std::string& note) {
    const int index = journeyIndex(level.levelData.fileName);
    const int count = static_cast<int>(journeyLevels().size());
    note.clear();
    if (index < 0) {
        returnAfterLevel(manager);
        return true;
    }
    if (index + 1 >= count) {
        mainMenu.levels.played = index;
        mainMenu.levels.journey.giveUp();
        manager.clearAll();
        manager.addScreen(mainMenu.ending);
        return true;
    }
    const std::string folder = nextJourneyFolder(level.levelData.fileName);
    if (!folder.empty()) {
        const ofContentState content = ofRequestContent(folder);
        if (content != ofContentState::Ready) {
            note = content == ofContentState::Loading ? "Loading..." : "Not loaded - try again";
            return content == ofContentState::Failed;
        }
    }
    LevelData next(journeyLevels()[static_cast<std::size_t>(index) + 1].file);
    if (!next.isPlayable()) {
        std::cout << "The level \"" << next.fileName
                  << "\" cannot be played: its file is missing or incomplete" << std::endl;
        returnAfterLevel(manager);
        return true;
    }
    // From the level select the next level comes back there too, with the
    // one after it waiting.
    if (mainMenu.levels.played >= 0) mainMenu.levels.played = index + 1;
    level.goOnTo(next);
    manager.clearAll();
    manager.addScreen(level);
    return true;
}

bool startJourney(ScreenManager& manager) {
    LevelSelectScreen& levels = mainMenu.levels;
    GameplayScreen first{LevelData(journeyLevels().front().file)};
    if (!first.levelData.isPlayable()) {
        std::cout << "The level \"" << first.levelData.fileName
                  << "\" cannot be played: its file is missing or incomplete" << std::endl;
        return false;
    }
    first.opening = GameplayScreen::Opening::card;
    levels.journey.start(bestRuns.journey.bestSplits(bestScores));
    first.journey = &levels.journey;
    levels.gameplay = first;
    levels.played = 0;
    manager.clearAll();
    manager.addScreen(levels.gameplay);
    return true;
}

void openLevelsAfterLevel(ScreenManager& manager, const GameplayScreen& level) {
    mainMenu.levels.journey.giveUp();
    mainMenu.levels.played = journeyIndex(level.levelData.fileName);
    manager.clearAll();
    manager.addScreen(mainMenu.levels);
}

void openLevelSelect(ScreenManager& manager) {
    mainMenu.levels.journey.giveUp();
    manager.clearAll();
    manager.addScreen(mainMenu.levels);
}

}  // namespace Brinmoor
