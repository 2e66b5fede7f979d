/*
 * Paints rounded, shaded panels pixel by pixel into a texture and supplies the text helpers that
 * go with them. A style picks a set of colours and sizes, a distance function tells where each
 * pixel lies against the rounded outline, and the result becomes a texture that later draws just
 * place. A chip is such a panel sized from its measured words, so it has to be made before it is
 * drawn, and with the same font. Text drawing here leaves the current draw colour changed.
 */
#include "screens/Panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ofGraphics.h"
#include "platform/ofPixels.h"

namespace Brinmoor {

const char* const Panel::fontFile = "Fonts//frabk.ttf";
const ofColor Panel::titleColour(255, 237, 158, 255);
const ofColor Panel::textColour(225, 240, 255, 255);
const ofColor Panel::quietColour(178, 204, 242, 255);
const ofColor Panel::selectedColour(255, 224, 128, 255);

namespace {
const ofColor shadow(10, 14, 40, 255);
constexpr float shadowOffset = 2;

struct Look {
    ofColor top;
    ofColor bottom;
    ofColor border;
    int radius = 0;
    int borderWidth = 0;
    const char* suffix = "";
};

// The level-complete panel's colours: 0.16 0.24 0.50 over 0.06 0.08 0.24 at
// 94 per cent, a 1 0.88 0.5 border.
Look lookOf(Panel::Style style) {
    // The whole panel's look is returned after the switch, so a value without a case of its own
    // gets it too.
    switch (style) {
        case Panel::Style::selected:
            return {ofColor(72, 104, 186, 235),
                    ofColor(46, 66, 136, 235),
                    Panel::selectedColour,
                    14,
                    2,
                    " selected"};
        case Panel::Style::hovered:
            return {ofColor(60, 84, 150, 150),
                    ofColor(44, 62, 118, 150),
                    ofColor(178, 204, 242, 200),
                    14,
                    1,
                    " hovered"};
        case Panel::Style::chip:
            return {ofColor(30, 44, 96, 225),
                    ofColor(15, 20, 61, 225),
                    ofColor(178, 204, 242, 255),
                    10,
                    1,
                    " chip"};
        case Panel::Style::panel:
            break;
    }
    return {ofColor(41, 61, 128, 240), ofColor(15, 20, 61, 240), Panel::selectedColour, 24, 4, ""};
}

int mix(int a, int b, double t) {
    return static_cast<int>(std::lround(a + (b - a) * t));
}

// How far a pixel's centre lies inside the rounded rectangle, in pixels
// (negative outside): the corners are quarter circles of `radius`.
double depthInside(double x, double y, int width, int height, int radius) {
    const double r = radius;
    // Clamping finds the nearest point of the inner rectangle that holds the corner circles'
    // centres. It needs width and height of at least twice the radius: 48 for a whole panel, 28
    // for a row, 20 for a chip.
    const double cx = std::clamp(x, r, width - r);
    const double cy = std::clamp(y, r, height - r);
    const double toCorner = std::hypot(x - cx, y - cy);
    const double toEdge = std::min({x, y, width - x, height - y});
    // If either coordinate was left unclamped, the pixel is beside a straight edge, not in a
    // corner. With radius 24, the pixel centre (0.5, 0.5) is about 33.2 from its circle's centre,
    // giving a depth of about -9.2.
    return (cx == x || cy == y) ? toEdge : r - toCorner;
}
}  // namespace

void Panel::make(int width, int height, Style style) {
    const Look look = lookOf(style);
    ofPixels pixels;
    pixels.allocate(std::max(width, 1), std::max(height, 1));
    for (int y = 0; y < pixels.getHeight(); ++y) {
        // Dividing by the height less one gives the last row exactly the bottom colour; a single
        // row takes the top one and avoids dividing by zero.
        const double t = pixels.getHeight() > 1 ? static_cast<double>(y) / (pixels.getHeight() - 1) : 0;
        const ofColor fill(mix(look.top.r, look.bottom.r, t), mix(look.top.g, look.bottom.g, t),
                           mix(look.top.b, look.bottom.b, t), mix(look.top.a, look.bottom.a, t));
        for (int x = 0; x < pixels.getWidth(); ++x) {
            const double depth = depthInside(x + 0.5, y + 0.5, width, height, look.radius);
            // A pixel's coverage of the edge, so the corners are smooth.
            const double cover = std::clamp(depth + 0.5, 0.0, 1.0);
            // Pixels along a straight edge have depths 0.5, 1.5 and so on, so a border width of 4
            // colours exactly four of them.
            ofColor c = depth < look.borderWidth ? look.border : fill;
            // An arc passing through a pixel's centre gives depth 0 and cover 0.5, turning alpha
            // 255 into 128. Straight edges start at depth 0.5 and keep their full alpha.
            c.a = static_cast<int>(std::lround(c.a * cover));
            pixels.setColor(x, y, c);
        }
    }
    std::string name = "panel " + std::to_string(width) + "x" + std::to_string(height) + look.suffix;
    texture = GameTexture(std::move(pixels), name);
}

void Panel::draw(int x, int y) {
    texture.draw(x, y);
}

void Panel::drawCentred() {
    // A 760 by 600 panel lands at (100, 20).
    draw((interfaceWidth - texture.width) / 2, (interfaceHeight - texture.height) / 2);
}

void Chip::make(const ofTrueTypeFont& font, const std::string& words) {
    text = words;
    // Rounding up keeps a fractional width from eating into the padding: words 50.2 wide make a
    // chip of 51 + 24 = 75.
    panel.make(static_cast<int>(std::ceil(font.stringWidth(text))) + 2 * padding, height, Panel::Style::chip);
}

// The words sit on the chip's middle: a capital's height is about seven
// tenths of the font's size.
void Chip::draw(const ofTrueTypeFont& font, int x, int y) {
    panel.draw(x, y);
    // Half the capital's height goes below the middle: at y 10 with size 20, the baseline is 10 +
    // 15 + 7 = 32.
    const float baseline = static_cast<float>(y) + height / 2.0f + static_cast<float>(font.getSize()) * 0.35f;
    ofSetColor(Panel::textColour);
    font.drawString(text, static_cast<float>(x + padding), std::round(baseline));
}

ofColor medalColour(Medal medal) {
    switch (medal) {
        case Medal::bronze:
            return {226, 160, 100, 255};
        case Medal::silver:
            return {214, 224, 240, 255};
        case Medal::gold:
            return {255, 214, 90, 255};
        case Medal::aboveGold:
            return {255, 244, 190, 255};
        case Medal::none:
            break;
    }
    return Panel::textColour;
}

void loadFontToFit(ofTrueTypeFont& font, const char* file, int points, const std::vector<std::string>& lines,
                   float width) {
    // Integer division rounds down, so 20 points may shrink to 13.
    const int smallest = std::max(1, points * 2 / 3);
    for (int size = points; size >= smallest; --size) {
        font.loadFont(file, size, true, true, false, 0.3f, 72);
        const bool fits = std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return font.stringWidth(line) <= width;
        });
        // A font that failed to load ends the search, as its measurements would mean nothing. If
        // no size fits, the font stays at the smallest one tried.
        if (fits || !font.isLoaded()) return;
    }
}

void drawCentredText(const ofTrueTypeFont& font, const std::string& text, float centreX, float y,
                     const ofColor& colour) {
    const float x = std::round(centreX - font.stringWidth(text) / 2);
    // The shadow goes first so that the coloured text covers it where they overlap.
    ofSetColor(shadow);
    font.drawString(text, x + shadowOffset, y + shadowOffset);
    ofSetColor(colour);
    font.drawString(text, x, y);
}

}  // namespace Brinmoor
