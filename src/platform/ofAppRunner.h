#pragma once

#include <string>

#include "platform/ofAppBaseWindow.h"

class ofBaseApp;

// The window the loop runs in; set by ofSetupOpenGL, not owned.
void ofSetupOpenGL(ofAppBaseWindow* window, int width, int height, ofWindowMode mode);

// Runs the loop with `app`, which the kit owns from then on and deletes
// when the loop returns.
void ofRunApp(ofBaseApp* app);
// The app the running loop calls, or null when none runs.
ofBaseApp* ofGetAppPtr();

void ofSetFrameRate(float fps);
void ofSetWindowTitle(const std::string& title);
void ofSetWindowShape(int width, int height);

// Asks the running loop to end after the current frame.
void ofRequestClose();

ofAppBaseWindow* ofGetWindowPtr();

void ofToggleFullscreen();
// The window covers its screen (the page's full screen in the browser).
bool ofGetFullscreen();
bool ofHasTouchScreen();
// A short rumble of the pad that plays, where there is one with a motor.
void ofPadRumble(int milliseconds);

// Ends the process at once with `status`, from anywhere in the loop. The
// kit's devices are shut down first (sounds fade out and the audio device
// closes, drawing leaves the GL context), so the program-wide objects that
// the C runtime destroys afterwards release their pictures and sounds safely.
[[noreturn]] void ofExit(int status);
