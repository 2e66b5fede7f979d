#include "testApp.h"

#include <algorithm>

#include "core/RunRecorder.h"
#include "platform/ofAppRunner.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "screens/MenuScreen.h"
#include "screens/RunReplay.h"
#include "screens/TitleMenu.h"

void testApp::setup() {
    frameNumber = 0;
    Brinmoor::runRecorder.reset();
    ofBackground(255, 255, 255, 255);
    ofSetWindowTitle("Brinmoor");
    ofSetFrameRate(60);
    Brinmoor::setUpTitleMenu(screenManager);
    Brinmoor::runReplay.startQueued(screenManager, input);
    // On the stack before the first frame, which may be drawn before it runs.
    screenManager.applyChanges();
    buttons.touchScreen = ofHasTouchScreen();
    if (buttons.touchScreen) buttons.loadContent();
    chooseButtons();
}

void testApp::update() {
    frameNumber += 1;
    leaderboard.update();
    Brinmoor::runReplay.startQueued(screenManager, input);
    Brinmoor::runReplay.beforeUpdate(input);
    buttons.beginFrame(input);
    noteButtonKey();
    // Whichever level is played: the one "Play" starts or one the level select chose.
    for (Brinmoor::GameplayScreen* level :
         {&Brinmoor::mainMenu.gameplay, &Brinmoor::mainMenu.levels.gameplay}) {
        level->padAim = pad.aim;
        level->padAiming = pad.inUse;
    }
    const int melts = Brinmoor::mainMenu.gameplay.world.snowflake.melts;
    screenManager.update(frameNumber, input);
    // A melt in this frame (a new level starts its count at 0).
    if (pad.inUse && Brinmoor::mainMenu.gameplay.world.snowflake.melts > melts) ofPadRumble(250);
    Brinmoor::runReplay.afterUpdate(screenManager, input);
    // M works on every screen and changes nothing the game decides.
    if (input.isLetterPressed('m')) ofSoundSetMuted(!ofSoundGetMuted());
    buttons.endFrame(input);
    input.endFrame();
    chooseButtons();
}

// A tapped button is its key to the game, so a run holds the key: it
// replays the same where no buttons show.
void testApp::noteButtonKey() {
    using Brinmoor::InputEvent;
    const int key = buttons.keyPressedThisFrame();
    if (key < 0) return;
    Brinmoor::runRecorder.note({frameNumber, InputEvent::Kind::Key, key, 0, 0});
    Brinmoor::runRecorder.note({frameNumber + 1, InputEvent::Kind::KeyUp, key, 0, 0});
}

// Pause and restart only while a level is on the stack: the title menu has
// nothing to pause.
bool testApp::inLevel() const {
    const auto& stack = screenManager.screens;
    return std::find(stack.begin(), stack.end(), &Brinmoor::mainMenu.gameplay) != stack.end();
}

void testApp::chooseButtons() {
    using Button = Brinmoor::OnScreenButtons::Button;
    if (inLevel())
        buttons.setButtons({Button::pause, Button::restart, Button::sound, Button::fullScreen});
    else
        buttons.setButtons({Button::sound, Button::fullScreen});
    Brinmoor::mainMenu.showKeyHelp = !buttons.isShown();
    Brinmoor::mainMenu.showPadHelp = pad.inUse;
}

void testApp::draw() {
    ofEnableAlphaBlending();
    screenManager.draw(frameNumber);
    buttons.draw(ofSoundGetMuted());
    ofDisableAlphaBlending();
}

// Every event the game takes is noted for the level's run, as the frame it
// comes before: the next one.
// While a run is watched, the player's own input stays out of the level: a
// press of any key or button ends the watching and goes no further.
void testApp::keyPressed(int key) {
    pad.inUse = false;
    takeKey(key);
}

void testApp::takeKey(int key) {
    // A keyboard (or a pad): the key line says what the buttons would.
    buttons.keyboardUsed = true;
    if (Brinmoor::runReplay.isWatching()) {
        Brinmoor::runReplay.leave(screenManager, input);
        return;
    }
    Brinmoor::runRecorder.note({frameNumber + 1, Brinmoor::InputEvent::Kind::Key, key, 0, 0});
    input.keyPressed(key);
}

void testApp::keyReleased(int key) {
    takeKeyUp(key);
}

void testApp::takeKeyUp(int key) {
    if (Brinmoor::runReplay.isWatching()) return;
    Brinmoor::runRecorder.note({frameNumber + 1, Brinmoor::InputEvent::Kind::KeyUp, key, 0, 0});
    input.keyReleased(key);
}

void testApp::mousePressed(int x, int y, int) {
    pad.inUse = false;
    takePress(x, y);
}

void testApp::takePress(int x, int y) {
    if (Brinmoor::runReplay.isWatching()) {
        Brinmoor::runReplay.leave(screenManager, input);
        return;
    }
    if (buttons.press(x, y)) return;
    Brinmoor::runRecorder.note({frameNumber + 1, Brinmoor::InputEvent::Kind::Press, 0, x, y});
    input.mousePressed(x, y);
}

void testApp::mouseReleased(int, int, int) {
    takeRelease();
}

void testApp::takeRelease() {
    if (Brinmoor::runReplay.isWatching()) return;
    if (buttons.release()) return;
    Brinmoor::runRecorder.note({frameNumber + 1, Brinmoor::InputEvent::Kind::Release, 0, 0, 0});
    input.mouseReleased();
}

void testApp::mouseMoved(int x, int y) {
    input.mouseMoved(x, y);
}

void testApp::windowFocusLost() {
    if (Brinmoor::runReplay.isWatching()) return;
    Brinmoor::runRecorder.note({frameNumber + 1, Brinmoor::InputEvent::Kind::FocusLost, 0, 0, 0});
    input.loseFocus();
}

// A pad's buttons go the way of the keys they stand for, and its push the
// way of a click at the aim marker, so the run records nothing new.
void testApp::padPressed(ofPadButton button) {
    pad.inUse = true;
    const auto index = static_cast<std::size_t>(button);
    if (button == ofPadButton::South && inLevel()) {
        const Brinmoor::Vector& marker = Brinmoor::mainMenu.gameplay.padMarker;
        if (marker.x != 0 || marker.y != 0) {
            padPushing = true;
            takePress(static_cast<int>(marker.x), static_cast<int>(marker.y));
            return;
        }
    }
    using Where = Brinmoor::PadControls::Where;
    padKeys[index] = Brinmoor::PadControls::keyFor(button, inLevel() ? Where::Level : Where::Menu);
    if (padKeys[index] >= 0) takeKey(padKeys[index]);
}

void testApp::padReleased(ofPadButton button) {
    const auto index = static_cast<std::size_t>(button);
    if (button == ofPadButton::South && padPushing) {
        padPushing = false;
        takeRelease();
        return;
    }
    if (padKeys[index] >= 0) takeKeyUp(padKeys[index]);
    padKeys[index] = -1;
}

void testApp::padStickMoved(float x, float y) {
    pad.inUse = true;
    pad.stickMoved(x, y);
    const int move = pad.takeMenuMove();
    if (move == 0 || inLevel()) return;
    takeKey(move);
    takeKeyUp(move);
}
