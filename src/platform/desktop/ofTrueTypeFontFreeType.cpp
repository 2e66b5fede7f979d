// Glyphs rasterised by FreeType, the desktop's font engine.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <iostream>

#include "platform/ofTrueTypeFont.h"
#include "platform/ofUtils.h"

namespace {
// The library is set up on the first call and the result is kept, so a failed start is remembered
// as null and later calls return null without trying again.
FT_Library freetype() {
    // One library instance for the process; FreeType keeps no per-thread state here.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// Fills one glyph's metrics and its bitmap. A failed load leaves everything but inFont as the
// caller passed it.
void rasterise(FT_Face face, int code, bool antialiased,
               ofTrueTypeFont::Glyph& out, ofPixels& bitmap) {
    const FT_Int32 flags = FT_LOAD_RENDER | (antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    // Index 0 is the font's missing-glyph shape, which FT_Load_Char would still draw, so inFont
    // records the difference.
    out.inFont = FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) != 0;
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), flags) != 0) return;
    const FT_GlyphSlot slot = face->glyph;
    // FreeType gives the advance in 64ths of a pixel: 640 becomes 10.0.
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    // A space ends here: it keeps its advance but gets no bitmap.
    if (out.width == 0 || out.height == 0) return;
    ofPixels px;
    px.allocate(out.width, out.height);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, not width, as they may be padded.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < out.width; ++x) {
            int coverage;
            // Mono bitmaps pack eight pixels to a byte, leftmost in the high bit: x = 10 reads
            // byte 1 with mask 0x20.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                coverage = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                coverage = row[x];
            px.setColor(x, y, ofColor(255, 255, 255, coverage));
        }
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

    FT_Library lib = freetype();
    FT_Face face = nullptr;
    if (lib == nullptr || size <= 0 || FT_New_Face(lib, ofToDataPath(filename).c_str(), 0, &face) != 0) {
        std::cout << "ofTrueTypeFont: couldn't load font from " << filename << std::endl;
        return false;
    }
    // Sizes go in as 64ths of a point: 12 becomes 768, which at 96 dpi is 16 pixels to the em.
    if (FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(size) * 64, static_cast<FT_F26Dot6>(size) * 64,
                         static_cast<FT_UInt>(dpi), static_cast<FT_UInt>(dpi)) != 0) {
        std::cout << "ofTrueTypeFont: couldn't load font from " << filename << std::endl;
        FT_Done_Face(face);
        return false;
    }
    const int last = fullCharacterSet ? 255 : 127;
    // Both tables have 256 entries for either character set, so a code indexes them directly;
    // those not rasterised stay default.
    glyphs.resize(256);
    bitmaps.assign(256, ofPixels());
    for (int c = 32; c <= last; ++c) rasterise(face, c, antialiased, glyphs[c], bitmaps[c]);
    // The metrics belong to the face, so they are read before it is released.
    lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    FT_Done_Face(face);
    loaded = true;
    return true;
}
