#pragma once

#include "platform/ofColor.h"

// The drawing state: the current colour multiplies textures and text drawn
// after it and stays set until changed.
void ofSetColor(int r, int g, int b);
void ofSetColor(int r, int g, int b, int a);
void ofSetColor(const ofColor& color);
void ofSetColor(const ofColor& color, int alpha);

void ofEnableAlphaBlending();
void ofDisableAlphaBlending();

// A filled circle in the current colour.
void ofCircle(float x, float y, float radius);

// The colour the window is cleared to before each draw.
void ofBackground(int r, int g, int b, int a = 255);
