#pragma once

#include <string>

#include "platform/ofAppBaseWindow.h"

class ofBaseApp;

// The window the loop runs in; set by ofSetupOpenGL, not owned.
void ofSetupOpenGL(ofAppBaseWindow* window, int width, int height, ofWindowMode mode);

// Runs the loop with `app`, which the kit owns from then on and deletes
// when the loop returns.
void ofRunApp(ofBaseApp* app);

void ofSetFrameRate(float fps);
void ofSetWindowTitle(const std::string& title);
void ofSetWindowShape(int width, int height);

// Asks the running loop to end after the current frame.
void ofRequestClose();

ofAppBaseWindow* ofGetWindowPtr();
