/*
 * Holds the program-wide draw and background colours and passes drawing on to the current
 * renderer. The ofSetColor overloads all end in the one taking four numbers, which clamps each
 * channel: 300 is stored as 255, -5 as 0.
 */
#include "platform/ofGraphics.h"

#include <algorithm>

#include "platform/ofRenderer.h"

namespace {
ofColor styleColor{255, 255, 255, 255};
ofColor backgroundColor{200, 200, 200, 255};

int clampByte(int v) {
    return std::clamp(v, 0, 255);
}
}  // namespace

const ofColor& ofGetStyleColor() {
    return styleColor;
}
const ofColor& ofGetBackgroundColor() {
    return backgroundColor;
}

void ofSetColor(int r, int g, int b) {
    ofSetColor(r, g, b, 255);
}

void ofSetColor(int r, int g, int b, int a) {
    styleColor = ofColor(clampByte(r), clampByte(g), clampByte(b), clampByte(a));
}

void ofSetColor(const ofColor& c) {
    ofSetColor(c.r, c.g, c.b, c.a);
}

void ofSetColor(const ofColor& c, int alpha) {
    ofSetColor(c.r, c.g, c.b, alpha);
}

void ofEnableAlphaBlending() {
    ofGetRenderer().setBlending(true);
}

void ofDisableAlphaBlending() {
    ofGetRenderer().setBlending(false);
}

void ofCircle(float x, float y, float radius) {
    ofGetRenderer().drawCircle(x, y, radius, styleColor);
}

void ofBackground(int r, int g, int b, int a) {
    // Only stored here; the headless loop reads it as a frame begins, so a call made during draw
    // shows from the next frame.
    backgroundColor = ofColor(clampByte(r), clampByte(g), clampByte(b), clampByte(a));
}
