#pragma once

#include <string>
#include <vector>

#include "core/GameTexture.h"
#include "core/Medal.h"
#include "platform/ofColor.h"
#include "platform/ofTrueTypeFont.h"

namespace Brinmoor {

// The interface's one panel style, the level-complete picture's: a rounded
// dark-blue panel with a pale gold border, its blue deepening downwards.
// Panels are made here at the size a screen asks for, so each fits its
// words with no picture per size, and drawn as any picture is.
class Panel {
public:
    enum class Style {
        panel,     // the backing of a whole panel
        selected,  // the row the keys stand on
        hovered,   // the row under the pointer
        chip,      // a few words in a corner
    };

    static constexpr int interfaceWidth = 960;
    static constexpr int interfaceHeight = 640;
    static const char* const fontFile;  // the interface type, "Fonts//frabk.ttf"
    static const ofColor titleColour;
    static const ofColor textColour;
    static const ofColor quietColour;
    static const ofColor selectedColour;

    // Makes the picture of a `width` by `height` panel of `style`; named
    // "panel WIDTHxHEIGHT" (the style after it but for a whole panel), so a
    // recorded frame says which panel it drew.
    void make(int width, int height, Style style = Style::panel);
    void draw(int x, int y);
    // Centred on the interface's picture.
    void drawCentred();
    bool isMade() const { return texture.isAllocated(); }
    int width() const { return texture.width; }
    int height() const { return texture.height; }

    GameTexture texture;
};

// A few words on a small panel of their own (a sign in a corner), made once
// for their text.
class Chip {
public:
    static constexpr int height = 30;
    static constexpr int padding = 12;

    void make(const ofTrueTypeFont& font, const std::string& words);
    void draw(const ofTrueTypeFont& font, int x, int y);
    int width() const { return panel.width(); }

    std::string text;
    Panel panel;
};

// The colour a medal's name is written in (always with its name: the
// colour alone says nothing to eyes that tell colours apart poorly).
ofColor medalColour(Medal medal);

// Loads `font` from `file` at `points`, or a point at a time smaller, down
// to two thirds of it, until every one of `lines` is at most `width` wide:
// a longer language's line fits where the English one was set.
void loadFontToFit(ofTrueTypeFont& font, const char* file, int points, const std::vector<std::string>& lines,
                   float width);

// A line of interface text centred on `centreX`, on a two-pixel dark shadow
// so it reads over anything.
void drawCentredText(const ofTrueTypeFont& font, const std::string& text, float centreX, float y,
                     const ofColor& colour);

}  // namespace Brinmoor
