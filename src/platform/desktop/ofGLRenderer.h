#pragma once

#include <unordered_map>

#include "platform/ofRenderer.h"

// Immediate-mode OpenGL drawing in game pixels (origin top left), used by
// the window while its GL context exists. The game's picture keeps the size
// it was made with; a window of another size shows it letterboxed.
class ofGLRenderer : public ofRenderer {
public:
    ofGLRenderer(int width, int height)
        : gameWidth(width), gameHeight(height), viewWidth(width), viewHeight(height) {}

    // The window's new size in pixels.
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

    // Reads the whole window's frame being drawn (before the buffer swap) as
    // RGBA, top row first.
    void readFrame(ofPixels& out) const;

private:
    void quad(unsigned int textureId, float x, float y, float w, float h, const ofColor& color);

    // What the renderer knows of each texture it made.
    struct TextureState {
        bool opaque = false;   // every texel has alpha 255
        bool nearest = false;  // sampled nearest-texel now, else bilinear
    };
    // Nearest sampling where texels map one to one onto pixels, else bilinear.
    static void useSampling(unsigned int id, TextureState& known, bool oneToOne);

    int gameWidth;
    int gameHeight;
    int viewWidth;
    int viewHeight;
    // Whether the game's picture fills the window's picture one pixel to one.
    bool unscaled = true;
    bool blending = false;
    std::unordered_map<unsigned int, TextureState> textures;
};
