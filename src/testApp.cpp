#include "testApp.h"

#include "platform/ofAppRunner.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "screens/TitleMenu.h"

void testApp::setup() {
    frameNumber = 0;
    ofBackground(255, 255, 255, 255);
    ofSetWindowTitle("Brinmoor");
    ofSetFrameRate(60);
    Brinmoor::setUpTitleMenu(screenManager);
}

void testApp::update() {
    frameNumber += 1;
    screenManager.update(frameNumber, input);
    // M works on every screen and changes nothing the game decides.
    if (input.isLetterPressed('m')) ofSoundSetMuted(!ofSoundGetMuted());
    input.endFrame();
}

void testApp::draw() {
    ofEnableAlphaBlending();
    screenManager.draw(frameNumber);
    ofDisableAlphaBlending();
}

void testApp::keyPressed(int key) {
    input.keyPressed(key);
}

void testApp::keyReleased(int key) {
    input.keyReleased(key);
}

void testApp::mousePressed(int x, int y, int) {
    input.mousePressed(x, y);
}

void testApp::mouseReleased(int, int, int) {
    input.mouseReleased();
}

void testApp::windowFocusLost() {
    input.loseFocus();
}
