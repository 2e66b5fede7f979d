/*
 * Routes drawing to one current renderer, and supplies the recording one that serves while none is
 * set. In the recorder the draw calls go through add, which fills the common fields and returns
 * the record for the caller to complete. Records circulate: clear moves them to the spare list and
 * add takes them back from there.
 */
#include "platform/ofRenderer.h"

#include <utility>

#include "platform/ofTexture.h"
#include "platform/ofTrueTypeFont.h"

namespace {
// Deliberately never destroyed: textures held by program-wide objects are
// released during static destruction and still need a renderer to talk to.
ofRecordingRenderer* recorder = new ofRecordingRenderer();
// Null stands for the recorder.
ofRenderer* current = nullptr;
}  // namespace

ofRenderer& ofGetRenderer() {
    return current ? *current : *recorder;
}

// Null goes back to the recorder. The pointer is kept as it is, so the renderer must live until
// another is set.
void ofSetRenderer(ofRenderer* renderer) {
    current = renderer;
}

ofRecordingRenderer& ofGetRecordingRenderer() {
    return *recorder;
}

void ofRecordingRenderer::clear() {
    for (ofDrawRecord& r : records) spare.push_back(std::move(r));
    records.clear();
}

void ofRecordingRenderer::beginFrame(const ofColor& bg) {
    clear();
    background = bg;
    ++framesBegun;
}

// The returned reference holds only until the next add or clear, because the vector may move its
// records.
ofDrawRecord& ofRecordingRenderer::add(ofDrawRecord::Kind kind, float x, float y, float w, float h,
                                       const ofColor& color) {
    if (spare.empty()) {
        records.emplace_back();
    } else {
        records.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    ofDrawRecord& r = records.back();
    r.kind = kind;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.color = color;
    r.blending = blending;
    // A reused record still carries its earlier strings and texture size; without these resets a
    // circle could show an old picture's name. Clearing a string keeps its room.
    r.name.clear();
    r.text.clear();
    r.textureWidth = 0;
    r.textureHeight = 0;
    return r;
}

void ofRecordingRenderer::drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                                      const ofColor& color) {
    ofDrawRecord& r = add(ofDrawRecord::Kind::Texture, x, y, w, h, color);
    r.name = texture.getName();
    r.textureWidth = static_cast<int>(texture.getWidth());
    r.textureHeight = static_cast<int>(texture.getHeight());
}

void ofRecordingRenderer::drawCircle(float x, float y, float radius, const ofColor& color) {
    add(ofDrawRecord::Kind::Circle, x, y, radius, radius, color);
}

void ofRecordingRenderer::drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y,
                                   const ofColor& color) {
    // The width is that of the widest line.
    ofDrawRecord& r =
        add(ofDrawRecord::Kind::Text, x, y, font.stringWidth(text), font.getLineHeight(), color);
    r.name = font.getPath();
    r.text = text;
}
