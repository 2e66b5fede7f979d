#pragma once

#include "platform/ofRenderer.h"

// Immediate-mode OpenGL drawing in window pixels (origin top left), used
// by the window while its GL context exists.
class ofGLRenderer : public ofRenderer {
public:
    ofGLRenderer(int width, int height) : viewWidth(width), viewHeight(height) {}

    void setViewport(int width, int height);
    // Draws each kind of thing once, out of sight: the software renderer
    // compiles its drawing code at first use, which would otherwise stall the
    // first frame that shows a circle or a faded picture.
    void warmUp();

    void beginFrame(const ofColor& background) override;
    void setBlending(bool enabled) override;
    void drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                     const ofColor& color) override;
    void drawCircle(float x, float y, float radius, const ofColor& color) override;
    void drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y,
                  const ofColor& color) override;
    unsigned int uploadTexture(const ofPixels& pixels) override;
    void releaseTexture(unsigned int id) override;

    // Reads the frame being drawn (before the buffer swap) as RGBA, top row first.
    void readFrame(ofPixels& out) const;

private:
    void quad(unsigned int textureId, float x, float y, float w, float h, const ofColor& color);

    int viewWidth;
    int viewHeight;
};
