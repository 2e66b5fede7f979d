#include "testApp.h"

#include <algorithm>

#include "platform/ofAppRunner.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "screens/MenuScreen.h"
#include "screens/TitleMenu.h"

void testApp::setup() {
    frameNumber = 0;
    ofBackground(255, 255, 255, 255);
    ofSetWindowTitle("Brinmoor");
    ofSetFrameRate(60);
    Brinmoor::setUpTitleMenu(screenManager);
    // On the stack before the first frame, which may be drawn before it runs.
    screenManager.applyChanges();
    buttons.touchScreen = ofHasTouchScreen();
    if (buttons.touchScreen) buttons.loadContent();
    chooseButtons();
}

void testApp::update() {
    frameNumber += 1;
    buttons.beginFrame(input);
    screenManager.update(frameNumber, input);
    // M works on every screen and changes nothing the game decides.
    if (input.isLetterPressed('m')) ofSoundSetMuted(!ofSoundGetMuted());
    buttons.endFrame(input);
    input.endFrame();
    chooseButtons();
}

// Pause and restart only while a level is on the stack: the title menu has
// nothing to pause.
void testApp::chooseButtons() {
    using Button = Brinmoor::OnScreenButtons::Button;
    const auto& stack = screenManager.screens;
    const bool inLevel = std::find(stack.begin(), stack.end(), &Brinmoor::mainMenu.gameplay) != stack.end();
    if (inLevel)
        buttons.setButtons({Button::pause, Button::restart, Button::sound, Button::fullScreen});
    else
        buttons.setButtons({Button::sound, Button::fullScreen});
    Brinmoor::mainMenu.showKeyHelp = !buttons.isShown();
}

void testApp::draw() {
    ofEnableAlphaBlending();
    screenManager.draw(frameNumber);
    buttons.draw(ofSoundGetMuted());
    ofDisableAlphaBlending();
}

void testApp::keyPressed(int key) {
    // A keyboard: the key line says what the buttons would.
    buttons.keyboardUsed = true;
    input.keyPressed(key);
}

void testApp::keyReleased(int key) {
    input.keyReleased(key);
}

void testApp::mousePressed(int x, int y, int) {
    if (buttons.press(x, y)) return;
    input.mousePressed(x, y);
}

void testApp::mouseReleased(int, int, int) {
    if (buttons.release()) return;
    input.mouseReleased();
}

void testApp::mouseMoved(int x, int y) {
    input.mouseMoved(x, y);
}

void testApp::windowFocusLost() {
    input.loseFocus();
}
