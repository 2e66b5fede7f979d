#include "BrinmoorApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Translations.h"
#include "platform/ofAppRunner.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "platform/ofUtils.h"
#include "screens/CreditsScreen.h"
#include "screens/HintScreen.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/LevelSelectScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PlayerPauseScreen.h"
#include "screens/RunReplay.h"
#include "screens/TitleMenu.h"

void BrinmoorApp::setup() {
    frameNumber = 0;
    game.recorder.reset();
    ofBackground(255, 255, 255, 255);
    ofSetWindowTitle("Brinmoor");
    ofSetFrameRate(60);
    Brinmoor::setUpTitleMenu(game);
    applySettings();
    game.replay.startQueued(game.screenManager, game.input);
    // On the stack before the first frame, which may be drawn before it runs.
    game.screenManager.applyChanges();
    buttons.touchScreen = ofHasTouchScreen();
    if (buttons.touchScreen) buttons.loadContent();
    chooseButtons();
    const char* probe = std::getenv("BRINMOOR_STATE_FILE");
    stateFile = probe != nullptr ? probe : "";
    stateNoted.clear();
    noteShownState();
}

std::string BrinmoorApp::shownState() const {
    using namespace Brinmoor;
    const auto& stack = game.screenManager.screens;
    if (stack.empty()) return "other";
    const GameScreen* top = stack.back();
    if (const auto* level = dynamic_cast<const GameplayScreen*>(top))
        return level->world.introRunning ? "intro" : "play";
    if (dynamic_cast<const HintScreen*>(top) != nullptr) return "hint";
    if (dynamic_cast<const PlayerPauseScreen*>(top) != nullptr) return "pause";
    if (dynamic_cast<const LevelCompleteScreen*>(top) != nullptr) return "level-complete";
    if (dynamic_cast<const MenuScreen*>(top) != nullptr) return "menu";
    if (dynamic_cast<const LevelSelectScreen*>(top) != nullptr) return "levels";
    if (dynamic_cast<const CreditsScreen*>(top) != nullptr) return "credits";
    if (dynamic_cast<const OptionsScreen*>(top) != nullptr) return "options";
    return "other";
}

// Written whole each time, so a reader finds the old word or the new one.
void BrinmoorApp::noteShownState() {
    if (stateFile.empty()) return;
    const std::string now = shownState();
    if (now == stateNoted) return;
    stateNoted = now;
    const std::string fresh = stateFile + ".new";
    std::ofstream(fresh, std::ios::trunc) << now << "\n";
    std::rename(fresh.c_str(), stateFile.c_str());
}

void BrinmoorApp::update() {
    step();
    for (int i = 0; i < Brinmoor::RunReplay::storyStepsPerFrame && game.replay.isInStory(); ++i) step();
}

void BrinmoorApp::step() {
    frameNumber += 1;
    game.leaderboard.update();
    game.replay.startQueued(game.screenManager, game.input);
    game.replay.beforeUpdate(game.input);
    buttons.beginFrame(game.input);
    noteButtonKey();
    // Whichever level is played: the one "Play" starts or one the level select chose.
    for (Brinmoor::GameplayScreen* level : {&game.menu.gameplay, &game.menu.levels.gameplay}) {
        level->padAim = pad.aim;
        level->padAiming = pad.inUse;
    }
    const int melts = game.menu.gameplay.world.snowflake.melts;
    game.screenManager.update(frameNumber, game.input);
    // A melt in this frame (a new level starts its count at 0).
    if (pad.inUse && game.menu.gameplay.world.snowflake.melts > melts) ofPadRumble(250);
    game.replay.afterUpdate(game.screenManager, game.input);
    // The row that opened the Options screen over the pause was chosen by
    // this frame's events: the run forgets them, so that it replays as if
    // the pause had never left its panel.
    const bool open = optionsOpen();
    if (open && !optionsWereOpen) game.recorder.forgetFrom(frameNumber);
    optionsWereOpen = open;
    if (options().changed) {
        options().changed = false;
        applySettings();
    }
    if (!open) game.recorder.noteSpeed(settings().speed);
    followMusic();
    // M works on every screen and changes nothing the game decides.
    if (game.input.isLetterPressed('m')) ofSoundSetMuted(!ofSoundGetMuted());
    buttons.endFrame(game.input);
    game.input.endFrame();
    chooseButtons();
    noteShownState();
}

// A tapped button is its key to the game, so a run holds the key: it
// replays the same where no buttons show.
void BrinmoorApp::noteButtonKey() {
    using Brinmoor::InputEvent;
    const int key = buttons.keyPressedThisFrame();
    if (key < 0) return;
    note({frameNumber, InputEvent::Kind::Key, key, 0, 0});
    note({frameNumber + 1, InputEvent::Kind::KeyUp, key, 0, 0});
}

// Pause and restart only while a level is on the stack: the title menu has
// nothing to pause.
bool BrinmoorApp::inLevel() const {
    const auto& stack = game.screenManager.screens;
    return std::find(stack.begin(), stack.end(), &game.menu.gameplay) != stack.end();
}

bool BrinmoorApp::levelCompleteShown() const {
    const auto& stack = game.screenManager.screens;
    return std::any_of(stack.begin(), stack.end(), [](const Brinmoor::GameScreen* screen) {
        return dynamic_cast<const Brinmoor::LevelCompleteScreen*>(screen) != nullptr;
    });
}

bool BrinmoorApp::optionsOpen() const {
    const auto& stack = game.screenManager.screens;
    return std::find(stack.begin(), stack.end(), &game.menu.options) != stack.end();
}

void BrinmoorApp::note(const Brinmoor::InputEvent& event) {
    if (!optionsOpen()) game.recorder.note(event);
}

void BrinmoorApp::applySettings() {
    // A language picked on the Options screen speaks at once, over --lang
    // too: the player chose it since. The words set out once are set out
    // again as they notice (Translations::changes), and the key lines below
    // are made in it.
    if (languageFollowed && *languageFollowed != settings().language)
        Brinmoor::translations().useSetting(settings().language);
    languageFollowed = settings().language;
    ofSoundSetGroupVolume(ofSoundGroup::effects, settings().effectsGain());
    ofSoundSetGroupVolume(ofSoundGroup::music, settings().musicGain());
    // The same frames, each a little longer.
    ofSetFrameRate(60.0f * static_cast<float>(settings().speed) / 100.0f);
    Brinmoor::ScreenLook& look = game.screenManager.look;
    look.reduceMotion = settings().reduceMotion;
    look.textScale = settings().textScale();
    look.outlines = settings().outlines;
    look.speed = settings().speed;
    look.restartKey = settings().controls.keysOf(Brinmoor::Action::restart);
    look.restartButton = settings().controls.buttonOf(Brinmoor::Action::restart);
    game.menu.keyLine = settings().controls.keyLine();
    game.menu.padLine = settings().controls.padLine();
    followLeaderboard();
}

void BrinmoorApp::followLeaderboard() {
    if (!connectLeaderboard) return;
    std::pair<std::string, std::string> wanted{serverGiven.empty() ? settings().server : serverGiven,
                                               playerGiven.empty() ? settings().player : playerGiven};
    if (leaderboardFollowed == wanted) return;
    leaderboardFollowed = wanted;
    // Another server or name starts afresh: what was asked of the old one
    // is dropped, and the runs still unsent wait in the player's folder.
    game.leaderboard = Brinmoor::Leaderboard();
    if (!wanted.first.empty()) connectLeaderboard(wanted.first, wanted.second);
}

std::string BrinmoorApp::titleMusic() {
    return "Audio//music-title.ogg";
}

std::string BrinmoorApp::levelMusic(const std::string& levelTitle) {
    return "Levels//" + levelTitle + "//music.ogg";
}

// The title menu's loop on every screen but a level's; a level's own once
// its opening is over (the story has its tune). The pause holds it with
// every other sound.
void BrinmoorApp::followMusic() {
    if (!playsMusic) return;
    std::string wanted = titleMusic();
    for (const Brinmoor::GameplayScreen* level : {&game.menu.gameplay, &game.menu.levels.gameplay}) {
        const auto& stack = game.screenManager.screens;
        if (std::find(stack.begin(), stack.end(), level) == stack.end()) continue;
        wanted = level->world.introRunning || level->levelData.title.empty()
                     ? ""
                     : levelMusic(level->levelData.title);
    }
    // The browser sounds nothing before the player's first touch, and
    // decodes a loop while the game runs: the loop starts once it can.
    if (wanted == musicFile) {
        if (!musicFile.empty() && music.isLoaded() && !music.getIsPlaying()) music.play();
        return;
    }
    musicFile = wanted;
    music.stop();
    std::error_code error;
    if (wanted.empty() || !std::filesystem::is_regular_file(ofToDataPath(wanted), error)) return;
    music.loadSound(wanted, true);
    music.setGroup(ofSoundGroup::music);
    music.setLoop(true);
    music.setVolume(1.0f);
    music.play();
}

void BrinmoorApp::chooseButtons() {
    using Button = Brinmoor::OnScreenButtons::Button;
    if (inLevel())
        buttons.setButtons({Button::pause, Button::restart, Button::sound, Button::fullScreen});
    else
        buttons.setButtons({Button::sound, Button::fullScreen});
    game.menu.showKeyHelp = !buttons.isShown();
    game.menu.showPadHelp = pad.inUse;
}

void BrinmoorApp::draw() {
    ofEnableAlphaBlending();
    game.screenManager.draw(frameNumber);
    buttons.draw(ofSoundGetMuted());
    ofDisableAlphaBlending();
}

// Every event the game takes is noted for the level's run, as the frame it
// comes before: the next one.
// While a run is watched, the player's own input stays out of the level: a
// press of any key or button ends the watching and goes no further.
// The key the Options screen waits for is its own; the player's keys
// become the game's here.
void BrinmoorApp::keyPressed(int key) {
    pad.inUse = false;
    // While a row is typed into, every key is the text's: M types an m.
    if (options().isTyping() && optionsOpen()) {
        buttons.keyboardUsed = true;
        keysTyped.insert(key);
        options().typeKey(key);
        return;
    }
    if (options().isWaiting() && optionsOpen()) {
        buttons.keyboardUsed = true;
        options().bindKey(key);
        return;
    }
    if (settings().controls.isFullScreenKey(key)) {
        ofToggleFullscreen();
        return;
    }
    const int gameKey = settings().controls.toGame(key);
    if (gameKey >= 0) takeKey(gameKey);
}

void BrinmoorApp::takeKey(int key) {
    // A keyboard (or a pad): the key line says what the buttons would.
    buttons.keyboardUsed = true;
    if (game.replay.isWatching()) {
        game.replay.leave(game.screenManager, game.input);
        return;
    }
    note({frameNumber + 1, Brinmoor::InputEvent::Kind::Key, key, 0, 0});
    game.input.keyPressed(key);
}

void BrinmoorApp::textTyped(const char* text) {
    if (options().isTyping() && optionsOpen()) options().typeText(text);
}

void BrinmoorApp::keyReleased(int key) {
    // The game never saw the press of a key typed into a row; the key that
    // opened the row it did see, and it lets that one go.
    if (keysTyped.erase(key) != 0) return;
    const int gameKey = settings().controls.toGame(key);
    if (gameKey >= 0) takeKeyUp(gameKey);
}

void BrinmoorApp::takeKeyUp(int key) {
    if (game.replay.isWatching()) return;
    note({frameNumber + 1, Brinmoor::InputEvent::Kind::KeyUp, key, 0, 0});
    game.input.keyReleased(key);
}

void BrinmoorApp::mousePressed(int x, int y, int) {
    pad.inUse = false;
    takePress(x, y);
}

void BrinmoorApp::takePress(int x, int y) {
    if (game.replay.isWatching()) {
        game.replay.leave(game.screenManager, game.input);
        return;
    }
    if (buttons.press(x, y)) return;
    note({frameNumber + 1, Brinmoor::InputEvent::Kind::Press, 0, x, y});
    game.input.mousePressed(x, y);
}

void BrinmoorApp::mouseReleased(int, int, int) {
    takeRelease();
}

void BrinmoorApp::takeRelease() {
    if (game.replay.isWatching()) return;
    if (buttons.release()) return;
    note({frameNumber + 1, Brinmoor::InputEvent::Kind::Release, 0, 0, 0});
    game.input.mouseReleased();
}

void BrinmoorApp::mouseMoved(int x, int y) {
    game.input.mouseMoved(x, y);
}

void BrinmoorApp::windowFocusLost() {
    if (game.replay.isWatching()) return;
    note({frameNumber + 1, Brinmoor::InputEvent::Kind::FocusLost, 0, 0, 0});
    game.input.loseFocus();
}

// A pad's buttons go the way of the keys they stand for, and its push the
// way of a click at the aim marker, so the run records nothing new.
void BrinmoorApp::padPressed(ofPadButton button) {
    pad.inUse = true;
    const auto index = static_cast<std::size_t>(button);
    if (options().isTyping() && optionsOpen()) {
        if (button == ofPadButton::East) options().typeKey(OF_KEY_ESC);
        return;
    }
    if (options().isWaiting() && optionsOpen()) {
        options().bindButton(button);
        return;
    }
    if (settings().controls.button(Brinmoor::Action::fullScreen) == static_cast<int>(button)) {
        ofToggleFullscreen();
        return;
    }
    if (button == ofPadButton::South && inLevel() && !levelCompleteShown()) {
        const Brinmoor::Vector& marker = game.menu.gameplay.padMarker;
        if (marker.x != 0 || marker.y != 0) {
            padPushing = true;
            takePress(static_cast<int>(marker.x), static_cast<int>(marker.y));
            return;
        }
    }
    // The level-complete panel is a menu of its own over the level.
    padKeys[index] = settings().controls.padToGame(button, inLevel() && !levelCompleteShown());
    if (padKeys[index] >= 0) takeKey(padKeys[index]);
}

void BrinmoorApp::padReleased(ofPadButton button) {
    const auto index = static_cast<std::size_t>(button);
    if (button == ofPadButton::South && padPushing) {
        padPushing = false;
        takeRelease();
        return;
    }
    if (padKeys[index] >= 0) takeKeyUp(padKeys[index]);
    padKeys[index] = -1;
}

void BrinmoorApp::padStickMoved(float x, float y) {
    pad.inUse = true;
    pad.stickMoved(x, y);
    const int move = pad.takeMenuMove();
    if (move == 0 || (inLevel() && !levelCompleteShown())) return;
    takeKey(move);
    takeKeyUp(move);
}
