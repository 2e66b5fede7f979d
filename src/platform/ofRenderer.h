#pragma once

#include <string>
#include <vector>

#include "platform/ofColor.h"
#include "platform/ofPixels.h"

class ofTexture;
class ofTrueTypeFont;

// What a drawing back end must provide. The window mode draws with OpenGL,
// the browser with WebGL; the headless mode records every call so tests can
// read what a frame shows.
class ofRenderer {
public:
    virtual ~ofRenderer() = default;

    virtual void beginFrame(const ofColor& background) = 0;
    virtual void setBlending(bool enabled) = 0;
    virtual void drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                             const ofColor& color) = 0;
    virtual void drawCircle(float x, float y, float radius, const ofColor& color) = 0;
    virtual void drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y,
                          const ofColor& color) = 0;

    // GPU texture objects; a renderer without a GL context returns 0 and
    // ignores releases.
    virtual unsigned int uploadTexture(const ofPixels& pixels) {
        (void)pixels;
        return 0;
    }
    virtual void releaseTexture(unsigned int id) { (void)id; }
    // A texture handed over a band of rows at a time: createTexture makes it
    // empty, uploadRows fills rows [firstRow, firstRow + rows) from the same
    // rows of `pixels`. A back end without them returns 0, and the picture
    // goes whole through uploadTexture instead.
    virtual unsigned int createTexture(int width, int height) {
        (void)width;
        (void)height;
        return 0;
    }
    virtual void uploadRows(unsigned int id, const ofPixels& pixels, int firstRow, int rows) {
        (void)id;
        (void)pixels;
        (void)firstRow;
        (void)rows;
    }
};

// One recorded draw call of the headless renderer.
struct ofDrawRecord {
    enum class Kind { Texture, Circle, Text };
    Kind kind = Kind::Texture;
    std::string name;      // texture's file path, or the font's for text
    int textureWidth = 0;  // size of the picture itself (texture draws)
    int textureHeight = 0;
    float x = 0, y = 0, w = 0, h = 0;  // rectangle; for circles w = h = radius
    ofColor color;
    bool blending = false;
    std::string text;
};

// Records draws instead of performing them. Cleared at the start of each
// frame by the headless loop; tests may clear it themselves.
class ofRecordingRenderer : public ofRenderer {
public:
    void beginFrame(const ofColor& background) override;
    void setBlending(bool enabled) override { blending = enabled; }
    void drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                     const ofColor& color) override;
    void drawCircle(float x, float y, float radius, const ofColor& color) override;
    void drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y,
                  const ofColor& color) override;

    void clear();

    std::vector<ofDrawRecord> records;
    ofColor background{0, 0, 0, 0};
    int framesBegun = 0;

private:
    ofDrawRecord& add(ofDrawRecord::Kind kind, float x, float y, float w, float h, const ofColor& color);

    bool blending = false;
    // Records of earlier frames, kept with their strings' room: a frame
    // records the same names and texts as the last, and writing them into
    // that room allocates nothing.
    std::vector<ofDrawRecord> spare;
};

// The renderer every draw goes to. Starts as a recording renderer, so a
// program that never opens a window can still draw; the window installs its
// GL renderer. The renderer is not owned by the caller of the setter.
ofRenderer& ofGetRenderer();
void ofSetRenderer(ofRenderer* renderer);

// The process-wide recording renderer (used when no other is set).
ofRecordingRenderer& ofGetRecordingRenderer();

// The current drawing colour, set by ofSetColor and multiplied into what is drawn.
const ofColor& ofGetStyleColor();
const ofColor& ofGetBackgroundColor();
