// Glyphs rasterised by stb_truetype in the browser, where FreeType is not to
// hand. Sizes follow FreeType's conventions: the size in points at `dpi` is
// the em square in pixels, advances and the line height are whole pixels as
// hinted FreeType gives them, so text lays out as on the desktop.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "platform/ofTrueTypeFont.h"
#include "platform/ofUtils.h"

namespace {

void rasterise(const stbtt_fontinfo& font, float scale, int code, bool antialiased,
               ofTrueTypeFont::Glyph& out, ofPixels& bitmap) {
    // A character the font lacks draws its "missing" glyph, as FreeType's does.
    const int index = stbtt_FindGlyphIndex(&font, code);
    out.inFont = index != 0;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    out.advance = std::round(static_cast<float>(advance) * scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font, index, scale, scale, &x0, &y0, &x1, &y1);
    out.left = x0;
    out.top = -y0;
    out.width = x1 - x0;
    out.height = y1 - y0;
    if (out.width <= 0 || out.height <= 0 || out.width > 1024 || out.height > 1024) {
        out.width = out.height = 0;
        return;
    }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(out.width) * out.height);
    stbtt_MakeGlyphBitmap(&font, coverage.data(), out.width, out.height, out.width, scale, scale, index);
    ofPixels px;
    px.allocate(out.width, out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int c = coverage[static_cast<std::size_t>(y) * out.width + x];
            if (!antialiased) c = c >= 128 ? 255 : 0;
            px.setColor(x, y, ofColor(255, 255, 255, c));
        }
    bitmap = std::move(px);
}

}  // namespace

bool ofTrueTypeFont::rasteriseFont(const std::string& filename, int size, bool antialiased,
                                   bool fullCharacterSet, bool makeContours, float simplifyAmt, int dpi,
                                   std::vector<ofPixels>& bitmaps) {
    (void)makeContours;
    (void)simplifyAmt;
    loaded = false;
    path = filename;
    fontSize = size;
    lineHeight = 0;
    glyphs.clear();

    std::vector<unsigned char> file;
    stbtt_fontinfo font;
    const bool read = size > 0 && dpi > 0 && ofReadFileBytes(ofToDataPath(filename), file) && !file.empty();
    const int offset = read ? stbtt_GetFontOffsetForIndex(file.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font, file.data(), offset)) {
        std::cout << "ofTrueTypeFont: couldn't load font from " << filename << std::endl;
        return false;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(size) * dpi / 72.0f);
    const int last = fullCharacterSet ? 255 : 127;
    glyphs.resize(256);
    bitmaps.assign(256, ofPixels());
    for (int c = 32; c <= last; ++c) rasterise(font, scale, c, antialiased, glyphs[c], bitmaps[c]);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    lineHeight = std::round(static_cast<float>(ascent - descent + gap) * scale);
    loaded = true;
    return true;
}
