#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ofTexture.h"

// A TrueType font rasterised once at load time into one small texture per
// glyph. Needs no window: layout and measuring work headless.
class ofTrueTypeFont {
public:
    struct Glyph {
        ofTexture texture;
        int left = 0;  // bitmap offset from the pen position
        int top = 0;   // bitmap top above the baseline
        int width = 0;
        int height = 0;
        float advance = 0;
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

private:
    // Reads the file and fills the glyph table: FreeType on the desktop,
    // stb_truetype in the browser.
    bool rasteriseFont(const std::string& filename, int size, bool antialiased, bool fullCharacterSet,
                       bool makeContours, float simplifyAmt, int dpi);

    bool loaded = false;
    std::string path;
    int fontSize = 0;
    float lineHeight = 0;
    std::vector<Glyph> glyphs;  // indexed by byte value
};
