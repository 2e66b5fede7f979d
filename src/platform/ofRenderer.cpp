#include "platform/ofRenderer.h"

#include "platform/ofTexture.h"
#include "platform/ofTrueTypeFont.h"

namespace {
// Deliberately never destroyed: textures held by program-wide objects are
// released during static destruction and still need a renderer to talk to.
ofRecordingRenderer* recorder = new ofRecordingRenderer();
ofRenderer* current = nullptr;
}  // namespace

ofRenderer& ofGetRenderer() { return current ? *current : *recorder; }

void ofSetRenderer(ofRenderer* renderer) { current = renderer; }

ofRecordingRenderer& ofGetRecordingRenderer() { return *recorder; }

void ofRecordingRenderer::beginFrame(const ofColor& bg) {
    records.clear();
    background = bg;
    ++framesBegun;
}

void ofRecordingRenderer::drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                                      const ofColor& color) {
    ofDrawRecord r;
    r.kind = ofDrawRecord::Kind::Texture;
    r.name = texture.getName();
    r.textureWidth = static_cast<int>(texture.getWidth());
    r.textureHeight = static_cast<int>(texture.getHeight());
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.color = color;
    r.blending = blending;
    records.push_back(std::move(r));
}

void ofRecordingRenderer::drawCircle(float x, float y, float radius, const ofColor& color) {
    ofDrawRecord r;
    r.kind = ofDrawRecord::Kind::Circle;
    r.x = x;
    r.y = y;
    r.w = radius;
    r.h = radius;
    r.color = color;
    r.blending = blending;
    records.push_back(std::move(r));
}

void ofRecordingRenderer::drawText(const ofTrueTypeFont& font, const std::string& text, float x,
                                   float y, const ofColor& color) {
    ofDrawRecord r;
    r.kind = ofDrawRecord::Kind::Text;
    r.name = font.getPath();
    r.x = x;
    r.y = y;
    r.w = font.stringWidth(text);
    r.h = font.getLineHeight();
    r.color = color;
    r.blending = blending;
    r.text = text;
    records.push_back(std::move(r));
}
