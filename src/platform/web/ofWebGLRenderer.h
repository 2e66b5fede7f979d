#pragma once

#include <cstdint>
#include <vector>

#include "platform/ofLetterbox.h"
#include "platform/ofRenderer.h"

// Drawing for the browser: WebGL 1 with one small shader, in game pixels
// (origin top left). The game's picture is letterboxed into the canvas's
// drawing buffer at the buffer's own resolution, so pictures and text are
// scaled by the GPU rather than stretched as a finished frame.
class ofWebGLRenderer : public ofRenderer {
public:
    ofWebGLRenderer(int gameWidth, int gameHeight);
    ~ofWebGLRenderer() override;

    // Compiles the shader; false when the context cannot.
    bool init();
    // The drawing buffer's size in device pixels.
    void setCanvasSize(int width, int height);
    void setGameSize(int width, int height);

    void beginFrame(const ofColor& background) override;
    void setBlending(bool enabled) override;
    void drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                     const ofColor& color) override;
    void drawCircle(float x, float y, float radius, const ofColor& color) override;
    void drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y,
                  const ofColor& color) override;
    unsigned int uploadTexture(const ofPixels& pixels) override;
    void releaseTexture(unsigned int id) override;

    // Reads the game's picture as drawn so far this frame, RGBA, top row
    // first, at the drawing buffer's resolution.
    void readGameArea(std::vector<std::uint8_t>& out, int& width, int& height) const;

private:
    void draw(unsigned int textureId, const float* vertices, int count, unsigned int mode,
              const ofColor& color);

    int gameWidth;
    int gameHeight;
    int canvasWidth = 0;
    int canvasHeight = 0;
    // The game's picture within the drawing buffer, whole device pixels.
    int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    unsigned int program = 0;
    unsigned int buffer = 0;
    unsigned int white = 0;  // a 1x1 texture for untextured shapes
    int colorLocation = -1;
    int scaleLocation = -1;
    std::vector<float> scratch;
};
