#include "platform/ofTrueTypeFont.h"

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
    const std::string key = ofToDataPath(filename) + '|' + std::to_string(size) + '|' +
                            std::to_string(antialiased) + std::to_string(fullCharacterSet) + '|' +
                            std::to_string(dpi);
    const auto known = loadedFonts().find(key);
    if (known != loadedFonts().end()) {
        *this = known->second;
        path = filename;
        return true;
    }
    if (!rasteriseFont(filename, size, antialiased, fullCharacterSet, makeContours, simplifyAmt, dpi))
        return false;
    loadedFonts()[key] = *this;
    return true;
}

const ofTrueTypeFont::Glyph* ofTrueTypeFont::glyph(unsigned char c) const {
    if (!loaded || c >= glyphs.size()) return nullptr;
    return &glyphs[c];
}

float ofTrueTypeFont::stringWidth(const std::string& text) const {
    float widest = 0;
    float line = 0;
    for (const char ch : text) {
        if (ch == '\n') {
            line = 0;
            continue;
        }
        if (const Glyph* g = glyph(static_cast<unsigned char>(ch))) line += g->advance;
        if (line > widest) widest = line;
    }
    return widest;
}

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) const {
    if (!loaded || text.empty()) return;
    ofGetRenderer().drawText(*this, text, x, y, ofGetStyleColor());
}
