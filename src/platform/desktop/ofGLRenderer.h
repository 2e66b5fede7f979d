#pragma once

#include <unordered_map>
#include <vector>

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
    // Makes `count` spare textures of the game's size ahead, outside any
    // frame: the menu's and the intro's pictures are that size.
    void reserveWindowTextures(std::size_t count);

    void beginFrame(const ofColor& background) override;
    void setBlending(bool enabled) override;
    void drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                     const ofColor& color) override;
    void drawCircle(float x, float y, float radius, const ofColor& color) override;
    void drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y,
                  const ofColor& color) override;
    unsigned int uploadTexture(const ofPixels& pixels) override;
    void releaseTexture(unsigned int id) override;
    unsigned int createTexture(int width, int height) override;
    void uploadRows(unsigned int id, const ofPixels& pixels, int firstRow, int rows) override;

private:
    void quad(unsigned int textureId, float x, float y, float w, float h, const ofColor& color);

    // What the renderer knows of each texture it made.
    struct TextureState {
        bool opaque = false;   // every texel has alpha 255
        bool nearest = false;  // sampled nearest-texel now, else bilinear
        int width = 0;
        int height = 0;
    };
    // A texture name with storage for width by height texels, a spare one
    // of that size if there is, else a new one.
    unsigned int textureOfSize(int width, int height, const void* texels);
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
    // Window-sized textures released, their storage kept for the next one:
    // a software OpenGL clears a new texture's memory, faulting in every page
    // of it at once, which costs a frame for a picture the window's size.
    std::vector<unsigned int> spares;
    static constexpr std::size_t maxSpares = 6;
};
