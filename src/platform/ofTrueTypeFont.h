#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ofTexture.h"

// A TrueType font rasterised once at load time into one texture, the atlas,
// that holds every glyph's picture: a GPU back end then draws a whole string
// from one texture in one batch rather than binding a texture per letter,
// which a software OpenGL pays for dearly. Needs no window: layout and
// measuring work headless.
class ofTrueTypeFont {
public:
    struct Glyph {
        int left = 0;  // bitmap offset from the pen position
        int top = 0;   // bitmap top above the baseline
        int width = 0;
        int height = 0;
        float advance = 0;
        int atlasX = 0;  // the bitmap's top-left corner in the atlas
        int atlasY = 0;
        // False where the font lacks the character and this is its
        // "missing" glyph, so a check can tell a letter from a box.
        bool inFont = false;
    };

    // size is in points at `dpi`. A missing or unreadable file prints one
    // line and leaves a font that draws nothing. A font already loaded with
    // the same settings is shared, not read again.
    bool loadFont(const std::string& filename, int size, bool antialiased = true,
                  bool fullCharacterSet = true, bool makeContours = false, float simplifyAmt = 0.3f,
                  int dpi = 72);

    bool isLoaded() const { return loaded; }
    const std::string& getPath() const { return path; }
    int getSize() const { return fontSize; }
    float getLineHeight() const { return lineHeight; }
    float stringWidth(const std::string& text) const;

    // Draws in the current colour with y as the baseline of the first line.
    void drawString(const std::string& text, float x, float y) const;

    // The glyph for a byte, or null when the font has none.
    const Glyph* glyph(unsigned char c) const;

    // Every glyph's picture, white with the coverage in alpha; empty when no
    // glyph has one.
    const ofTexture& getAtlas() const { return atlas; }

    // Calls quad(x, y, glyph) for each glyph of `text` that has a picture,
    // with the picture's top-left corner at (x, y): the pen starts at x on
    // the baseline y, snapped to whole pixels across, and a newline goes
    // back to x one line lower.
    template <typename Quad>
    void forEachGlyph(const std::string& text, float x, float y, Quad&& quad) const;

private:
    // Reads the file and fills the glyph table and each glyph's bitmap
    // (indexed like the table): FreeType on the desktop, stb_truetype in the
    // browser.
    bool rasteriseFont(const std::string& filename, int size, bool antialiased, bool fullCharacterSet,
                       bool makeContours, float simplifyAmt, int dpi, std::vector<ofPixels>& bitmaps);
    // Packs the bitmaps into the atlas in rows, a clear pixel between
    // neighbours so a filtered edge never picks up the next glyph.
    void packAtlas(const std::vector<ofPixels>& bitmaps);

    bool loaded = false;
    std::string path;
    int fontSize = 0;
    float lineHeight = 0;
    std::vector<Glyph> glyphs;  // indexed by byte value
    ofTexture atlas;
    // The last string measured and its width: a ringed score is the same
    // text drawn, and measured, thirty times a frame.
    mutable std::string measuredText;
    mutable float measuredWidth = 0;
};

template <typename Quad>
void ofTrueTypeFont::forEachGlyph(const std::string& text, float x, float y, Quad&& quad) const {
    float penX = x;
    float penY = y;
    for (const char ch : text) {
        if (ch == '\n') {
            penX = x;
            penY += lineHeight;
            continue;
        }
        const Glyph* g = glyph(static_cast<unsigned char>(ch));
        if (g == nullptr) continue;
        if (g->width > 0 && g->height > 0)
            quad(std::round(penX) + static_cast<float>(g->left), penY - static_cast<float>(g->top), *g);
        penX += g->advance;
    }
}
