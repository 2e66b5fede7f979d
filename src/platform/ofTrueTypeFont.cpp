/*
 * Loads fonts through a cache shared by the whole process, packs their glyphs into one atlas
 * picture, and measures and draws text. A first load rasterises the glyphs, and packAtlas then
 * places them and copies their bitmaps, matched by index. The finished font goes into the cache,
 * from which later loads with the same key are copied.
 */
#include "platform/ofTrueTypeFont.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/ofGraphics.h"
#include "platform/ofRenderer.h"
#include "platform/ofUtils.h"

namespace {
// Fonts already rasterised, by file and settings. A font is read once per
// process: screens that come and go load the same few fonts again and again.
// Deliberately never destroyed, like the renderer its glyphs may talk to.
std::map<std::string, ofTrueTypeFont>& loadedFonts() {
    static auto* fonts = new std::map<std::string, ofTrueTypeFont>();
    return *fonts;
}
}  // namespace

bool ofTrueTypeFont::loadFont(const std::string& filename, int size, bool antialiased, bool fullCharacterSet,
                              bool makeContours, float simplifyAmt, int dpi) {
    // The remembered width belongs to the font held before; kept, it would answer for the same
    // text in the new one. Empty text with width 0 is itself a true measurement.
    measuredText.clear();
    measuredWidth = 0;
    // Size 12, antialiased, full character set, 96 dpi gives "<path>|12|11|96".
    const std::string key = ofToDataPath(filename) + '|' + std::to_string(size) + '|' +
                            std::to_string(antialiased) + std::to_string(fullCharacterSet) + '|' +
                            std::to_string(dpi);
    const auto known = loadedFonts().find(key);
    if (known != loadedFonts().end()) {
        *this = known->second;
        // The cached font carries the name it was first loaded under.
        path = filename;
        return true;
    }
    std::vector<ofPixels> bitmaps;
    if (!rasteriseFont(filename, size, antialiased, fullCharacterSet, makeContours, simplifyAmt, dpi, bitmaps))
        return false;
    packAtlas(bitmaps);
    // Stored only after success, so a failed load is tried again next time.
    loadedFonts()[key] = *this;
    return true;
}

void ofTrueTypeFont::packAtlas(const std::vector<ofPixels>& bitmaps) {
    constexpr int gap = 1;
    // About square: as wide as the root of the glyphs' total area, and at
    // least as wide as the widest glyph.
    long long area = 0;
    int widest = 0;
    for (const Glyph& g : glyphs) {
        area += static_cast<long long>(g.width + gap) * (g.height + gap);
        widest = std::max(widest, g.width);
    }
    // Even a blank glyph adds gap * gap, so zero means there are no glyphs.
    if (area == 0) {
        atlas.clear();
        return;
    }
    // An area of 10000 with a widest glyph of 30 gives max(32, 101) = 101. The first term lets the
    // widest glyph fit on an empty shelf with a gap on both sides.
    const int width = std::max(widest + 2 * gap, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))) + gap);
    // Shelves, left to right and top to bottom, a gap clear around each glyph.
    int x = gap, y = gap, shelf = 0;
    for (Glyph& g : glyphs) {
        if (g.width == 0 || g.height == 0) continue;
        // At width 101 and x 90, a glyph 10 wide just fits (90 + 10 + 1 = 101); one of 11 starts
        // the next shelf, below the tallest glyph of this one.
        if (x + g.width + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        g.atlasX = x;
        g.atlasY = y;
        x += g.width + gap;
        shelf = std::max(shelf, g.height);
    }
    ofPixels pixels;
    pixels.allocate(width, y + shelf + gap);
    std::fill(pixels.getData(), pixels.getData() + pixels.size(), std::uint8_t{0});
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (std::size_t c = 0; c < glyphs.size() && c < bitmaps.size(); ++c) {
        const Glyph& g = glyphs[c];
        const ofPixels& bitmap = bitmaps[c];
        // The row copy below trusts the glyph's size, so a bitmap of another size is skipped and
        // its place stays transparent.
        if (g.width == 0 || g.height == 0 || bitmap.getWidth() != g.width || bitmap.getHeight() != g.height)
            continue;
        const std::size_t row = static_cast<std::size_t>(g.width) * 4;
        // In an atlas 101 wide, a glyph at (5, 2) has its first row at byte 2 * 404 + 5 * 4 = 828.
        for (std::size_t r = 0; r < static_cast<std::size_t>(g.height); ++r)
            std::copy_n(bitmap.getData() + r * row, row,
                        pixels.getData() + (static_cast<std::size_t>(g.atlasY) + r) * stride +
                            static_cast<std::size_t>(g.atlasX) * 4);
    }
    atlas.loadData(std::move(pixels), path + "#atlas");
}

const ofTrueTypeFont::Glyph* ofTrueTypeFont::glyph(unsigned char c) const {
    if (!loaded || c >= glyphs.size()) return nullptr;
    return &glyphs[c];
}

// Gives the widest line, not the sum: lines of 20 and 12 measure 20. The last text is remembered,
// so asking again for the same one costs only a comparison.
float ofTrueTypeFont::stringWidth(const std::string& text) const {
    if (text == measuredText) return measuredWidth;
    float widest = 0;
    float line = 0;
    for (const char ch : text) {
        if (ch == '\n') {
            line = 0;
            continue;
        }
        // Through unsigned char, as bytes above 127 may be negative in a char. Characters without
        // a glyph add nothing.
        if (const Glyph* g = glyph(static_cast<unsigned char>(ch))) line += g->advance;
        if (line > widest) widest = line;
    }
    measuredText = text;
    measuredWidth = widest;
    return widest;
}

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) const {
    if (!loaded || text.empty()) return;
    ofGetRenderer().drawText(*this, text, x, y, ofGetStyleColor());
}
