/*
 * Moves the game between its title menu, level select, levels and ending by changing the screen
 * manager's stack. Menu entries exit the menu before adding the next screen, while the functions
 * that take the game clear the whole stack first. The level select's `played` ties them together:
 * a negative value sends a finished level back to the title menu, and a journey index sends it
 * back to the level select. Levels are checked with isPlayable before the stack changes, so a
 * refused one is never started.
 */
#include "screens/TitleMenu.h"

#include <iostream>

#include "core/ScreenManager.h"
#include "core/Translations.h"
#include "level/Journey.h"
#include "platform/ofAppRunner.h"
#include "platform/ofContentPack.h"
#include "screens/Game.h"
#include "screens/MenuScreen.h"
#include "screens/OptionsScreen.h"

namespace Brinmoor {

void setUpTitleMenu(Game& game) {
    MenuScreen& menu = game.menu;
    // This replaces the whole menu object, so the entries must be added after it; any added
    // earlier would be lost with the old one.
    menu = MenuScreen(game, "");
    // In English here: each entry is translated as it is drawn.
    menu.entries.emplace_back(N_("Play"), onPlay);
    menu.entries.emplace_back(N_("Levels"), onLevels);
    menu.entries.emplace_back(N_("Options"), onOptions);
    menu.entries.emplace_back(N_("Credits"), onCredits);
    menu.entries.emplace_back(N_("Exit"), onExit);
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
        // The flag keeps the message to one line however often Play is chosen on the same
        // unplayable level.
        if (!menu.playRefused)
            std::cout << "The level cannot be played: its file is missing or incomplete" << std::endl;
        menu.playRefused = true;
        return;
    }
    menu.exitScreen();
    menu.levelPlayed = true;
    // Marks the level as started from the title menu, which is where returnAfterLevel then goes.
    menu.levels.played = -1;
    // The story opens the journey; a level gone on to opens with its card.
    menu.gameplay.opening =
        menu.journeyStarted ? GameplayScreen::Opening::card : GameplayScreen::Opening::story;
    menu.manager->addScreen(menu.gameplay);
}

void onStory(MenuScreen& menu) {
    if (!menu.gameplay.levelData.isPlayable()) {
        // onPlay handles the refusal, so the message and its flag stay in one place; with the
        // journey finished it opens the level select instead.
        onPlay(menu);
        return;
    }
    menu.exitScreen();
    menu.levelPlayed = true;
    menu.levels.played = -1;
    menu.gameplay.opening = GameplayScreen::Opening::story;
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
    // Built apart from the menu's own level, so a file that cannot be played leaves the menu
    // untouched.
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
    game.menu.levels.journey.giveUp();
    game.screenManager.clearAll();
    game.screenManager.addScreen(game.menu);
}

void returnAfterLevel(Game& game) {
    game.menu.levels.journey.giveUp();
    if (game.menu.levels.played < 0) {
        returnToTitleMenu(game);
        return;
    }
    game.screenManager.clearAll();
    game.screenManager.addScreen(game.menu.levels);
}

}  // namespace Brinmoor

namespace Brinmoor {

namespace {
// The level's place in the journey, or -1.
int journeyIndex(const std::string& file) {
    // The index counts from 0 in journey order, so the first level gives 0 and -1 can stand for a
    // level outside it.
    const std::vector<JourneyLevel>& levels = journeyLevels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (file == levels[i].file) return static_cast<int>(i);
    return -1;
}
}  // namespace

// False means only that the pictures are still loading and the caller should ask again. A failed
// fetch gives true with a note set and the stack unchanged, so true alone does not mean the screen
// has changed.
bool goOnAfterLevel(Game& game, GameplayScreen& level, std::string& note) {
    ScreenManager& manager = game.screenManager;
    MenuScreen& menu = game.menu;
    const int index = journeyIndex(level.levelData.fileName);
    const int count = static_cast<int>(journeyLevels().size());
    note.clear();
    if (index < 0) {
        returnAfterLevel(game);
        return true;
    }
    // With 5 levels, index 4 is the last: 4 + 1 reaches the count, and the ending is shown. This
    // also guards the lookup of index + 1 further down.
    if (index + 1 >= count) {
        menu.levels.played = index;
        menu.levels.journey.giveUp();
        manager.clearAll();
        manager.addScreen(menu.ending);
        return true;
    }
    const std::string folder = nextJourneyFolder(level.levelData.fileName);
    if (!folder.empty()) {
        const ofContentState content = ofRequestContent(folder);
        if (content != ofContentState::Ready) {
            note = content == ofContentState::Loading ? _("Loading...") : _("Not loaded - try again");
            return content == ofContentState::Failed;
        }
    }
    LevelData next(journeyLevels()[static_cast<std::size_t>(index) + 1].file);
    if (!next.isPlayable()) {
        std::cout << "The level \"" << next.fileName
                  << "\" cannot be played: its file is missing or incomplete" << std::endl;
        returnAfterLevel(game);
        return true;
    }
    // From the level select the next level comes back there too, with the
    // one after it waiting.
    if (menu.levels.played >= 0) menu.levels.played = index + 1;
    // The caller's own level object is reused, so the next level must be loaded and checked before
    // this point.
    level.goOnTo(next);
    manager.clearAll();
    manager.addScreen(level);
    return true;
}

bool startJourney(Game& game) {
    LevelSelectScreen& levels = game.menu.levels;
    GameplayScreen first(&game, LevelData(journeyLevels().front().file));
    if (!first.levelData.isPlayable()) {
        std::cout << "The level \"" << first.levelData.fileName
                  << "\" cannot be played: its file is missing or incomplete" << std::endl;
        return false;
    }
    first.opening = GameplayScreen::Opening::card;
    levels.journey.start(game.files.runs.journey.bestSplits(game.files.scores));
    // Set before the copy below, since the level select plays its own copy and later changes to
    // `first` would not reach it.
    first.journeyLevel = true;
    levels.gameplay = first;
    levels.played = 0;
    game.screenManager.clearAll();
    game.screenManager.addScreen(levels.gameplay);
    return true;
}

void openLevelsAfterLevel(Game& game, const GameplayScreen& level) {
    game.menu.levels.journey.giveUp();
    // A level outside the journey gives -1 here, the same value as a start from the title menu.
    game.menu.levels.played = journeyIndex(level.levelData.fileName);
    game.screenManager.clearAll();
    game.screenManager.addScreen(game.menu.levels);
}

void openLevelSelect(Game& game) {
    game.menu.levels.journey.giveUp();
    game.screenManager.clearAll();
    game.screenManager.addScreen(game.menu.levels);
}

}  // namespace Brinmoor
