#include "screens/RunReplay.h"

#include <algorithm>
#include <iostream>

#include "core/Digest.h"
#include "core/InputState.h"
#include "core/ScreenManager.h"
#include "core/Translations.h"
#include "level/Journey.h"
#include "level/LevelData.h"
#include "platform/ofContentPack.h"
#include "platform/ofUtils.h"
#include "screens/Game.h"
#include "screens/MenuScreen.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

namespace {
// The game takes the run from a clean slate, as the simulator does, and
// leaves it clean: nothing held over from before or from the run itself.
void letGo(InputState& input) {
    for (int key = 0; key < InputState::keyCount; ++key)
        if (input.currentKeys[static_cast<std::size_t>(key)] != 0) input.keyReleased(key);
    if (input.mouseDown) input.mouseReleased();
    input.clickPending = false;
}

// Compares addresses, so it finds only the very object that was added, not a copy of it.
bool isOnStack(const ScreenManager& manager, const GameScreen& screen) {
    return std::find(manager.screens.begin(), manager.screens.end(), &screen) != manager.screens.end();
}
}  // namespace

void RunReplay::linkTo(Game& owner) {
    game = &owner;
    level.linkTo(game);
}

// levelFile is filled before the digests are compared, so it can hold a name even when the answer
// is false.
bool RunReplay::fits(const Script& run, std::string& levelFile, std::string& why) {
    levelFile = findLevelFile(run.level);
    if (levelFile.empty()) {
        why = "it is a run of \"" + run.level + "\", a level this game does not have";
        return false;
    }
    const std::string digest = fileDigest(ofToDataPath("Levels//" + levelFile));
    if (digest != run.digest) {
        why = "it was recorded on another version of " + levelFile + " (digest " + run.digest +
              ", this game's " + (digest.empty() ? "unreadable" : digest) + ")";
        return false;
    }
    return true;
}

void RunReplay::watch(ScreenManager& manager, InputState& input, const Script& run,
                      const std::string& levelFile, bool toLevels) {
    journeyRuns.clear();
    // The level select offers only the player's best runs; the others come
    // from a file (the command line, the page).
    startWatching(manager, input, run, levelFile, toLevels, toLevels ? _("your best run") : _("a run file"));
}

void RunReplay::startWatching(ScreenManager& manager, InputState& input, const Script& run,
                              const std::string& levelFile, bool toLevels, const std::string& whose) {
    // The replay's level is off the stack and out of the queue here: a
    // watching that was on has finished first (startQueued), and finishing
    // applies its changes.
    level = GameplayScreen(game, LevelData(levelFile));
    level.watching = true;
    level.opening = GameplayScreen::openingNamed(run.opening);
    level.watchedBanners = run.banners;
    level.watchedRun = whose;
    if (game != nullptr) game->menu.levels.played = -1;
    manager.clearAll();
    manager.addScreen(level);
    events.clear();
    for (const InputEvent& e : run.events) events.push(queuedEvent(e));
    lastEventFrame = events.lastFrame();
    shownEnd = 0;
    backToLevels = toLevels;
    watching = true;
    letGo(input);
}

void RunReplay::watchNext(const Script& run, const std::string& levelFile, bool backToLevels) {
    journeyRuns.clear();
    queuedWhose = backToLevels ? _("your best run") : _("a run file");
    queued = run;
    queuedLevel = levelFile;
    const std::string title = LevelData(levelFile).title;
    queuedFolder = title.empty() ? std::string() : "Levels/" + title;
    queuedToLevels = backToLevels;
}

void RunReplay::startQueued(ScreenManager& manager, InputState& input) {
    if (queuedLevel.empty()) return;
    if (!queuedFolder.empty()) {
        const ofContentState content = ofRequestContent(queuedFolder);
        if (content == ofContentState::Loading) return;
        // The failed fetch has said so in its own line; the run is dropped.
        if (content == ofContentState::Failed) {
            queued = Script();
            queuedLevel.clear();
            return;
        }
    }
    if (watching) finish(manager, input);
    startWatching(manager, input, queued, queuedLevel, queuedToLevels, queuedWhose);
    queued = Script();
    queuedLevel.clear();
}

void RunReplay::beforeUpdate(InputState& input) {
    if (!watching) return;
    events.deliverDue(level.levelFrames + 1, [&input](const ofInputEvent& e) {
        switch (e.kind) {
            case ofInputEvent::Kind::KeyDown:
                input.keyPressed(e.code);
                break;
            case ofInputEvent::Kind::KeyUp:
                input.keyReleased(e.code);
                break;
            case ofInputEvent::Kind::MouseDown:
                input.mousePressed(e.x, e.y);
                break;
            case ofInputEvent::Kind::MouseUp:
                input.mouseReleased();
                break;
            case ofInputEvent::Kind::FocusLost:
                input.loseFocus();
                break;
            default:  // a run holds only keys and presses
                break;
        }
    });
}

void RunReplay::afterUpdate(ScreenManager& manager, InputState& input) {
    if (!watching) return;
    if (isOnStack(manager, level.levelCompleteScreen)) shownEnd += 1;
    // A journey goes on with its next level once this one's end has shown.
    if (shownEnd >= endFrames && journeyNext < journeyRuns.size() && queuedLevel.empty()) {
        if (watchNextOfJourney(manager, input)) return;
    }
    if (!queuedLevel.empty() && !journeyRuns.empty()) return;
    if (shownEnd >= endFrames || !isOnStack(manager, level) ||
        level.levelFrames > lastEventFrame + idleFrames)
        finish(manager, input);
}

void RunReplay::watchJourney(std::vector<Script> runs, ScreenManager& manager, InputState& input) {
    journeyRuns = std::move(runs);
    journeyNext = 0;
    if (!watchNextOfJourney(manager, input)) journeyRuns.clear();
}

std::string RunReplay::journeyWhose() const {
    // TRANSLATORS: whose run the banner over a watched level names: the
    // journey's level shown now, of how many.
    return fillIn(_("your best journey, %1$d of %2$d"),
                  {std::to_string(journeyNext), std::to_string(journeyRuns.size())});
}

bool RunReplay::watchNextOfJourney(ScreenManager& manager, InputState& input) {
    if (journeyNext >= journeyRuns.size()) return false;
    const Script run = journeyRuns[journeyNext];
    journeyNext += 1;
    std::string levelFile, why;
    if (!fits(run, levelFile, why)) {
        std::cout << "The best journey cannot be watched on: " << why << std::endl;
        journeyRuns.clear();
        journeyNext = 0;
        return false;
    }
    const std::string title = LevelData(levelFile).title;
    // Where the level's pictures are still to be fetched, it waits for them.
    if (!title.empty() && ofRequestContent("Levels/" + title) != ofContentState::Ready) {
        queued = run;
        queuedLevel = levelFile;
        queuedFolder = "Levels/" + title;
        queuedToLevels = true;
        queuedWhose = journeyWhose();
        return true;
    }
    if (watching) {
        letGo(input);
        manager.clearAll();
        manager.applyChanges();
    }
    startWatching(manager, input, run, levelFile, true, journeyWhose());
    return true;
}

void RunReplay::leave(ScreenManager& manager, InputState& input) {
    // A journey's next level waiting for its pictures goes with it.
    if (!journeyRuns.empty()) {
        queued = Script();
        queuedLevel.clear();
    }
    journeyRuns.clear();
    journeyNext = 0;
    if (watching) finish(manager, input);
}

void RunReplay::finish(ScreenManager& manager, InputState& input) {
    watching = false;
    events.clear();
    lastEventFrame = 0;
    letGo(input);
    manager.clearAll();
    if (game != nullptr)
        manager.addScreen(backToLevels ? static_cast<GameScreen&>(game->menu.levels) : game->menu);
    // Between frames: the level leaves the stack now, and its data goes.
    manager.applyChanges();
    level = GameplayScreen(game, LevelData());
}

}  // namespace Brinmoor
