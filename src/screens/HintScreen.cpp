/*
 * Turns a hint's text, picture and closing line into a centred panel and paints it. The measuring
 * happens in loadContent, which loads the fonts at the player's text scale, chooses the wording
 * and stores the result of layout in placed. Drawing measures nothing and paints from placed, so a
 * new text scale or language shows only after another loadContent. Input goes to PauseScreen
 * except for R, which is left as a flag for the level below.
 */
#include "screens/HintScreen.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "core/Translations.h"
#include "level/LevelWords.h"
#include "platform/ofAppRunner.h"
#include "platform/ofGraphics.h"

namespace Brinmoor {

namespace {
constexpr int gameWidth = 960;
constexpr int gameHeight = 640;
constexpr int pictureGap = 16;
constexpr int goOnGap = 18;
const ofColor textColour(255, 255, 255, 255);
const ofColor goOnColour(190, 210, 245, 255);
}  // namespace

HintScreen::HintScreen(std::string text, const GameSprite& picture, bool pad)
    : PauseScreen(std::move(text), picture), padPlays(pad) {}

// Fills each line greedily. Reading by whitespace turns line breaks and repeated spaces in the
// text into single spaces, and a text without words gives no lines.
std::vector<std::string> HintScreen::wrap(const std::string& text, const ofTrueTypeFont& font, float width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        std::string longer = line;
        if (!longer.empty()) longer += ' ';
        longer += word;
        // The empty test lets an overlong word start a line; without it an empty line would be
        // pushed ahead of that word.
        if (!line.empty() && font.stringWidth(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

HintLayout HintScreen::layout(const std::string& text, const std::string& goOn, const ofTrueTypeFont& font,
                              const ofTrueTypeFont& smallFont, int pictureWidth, int pictureHeight) {
    HintLayout out;
    const float inner = static_cast<float>(panelMaxWidth - 2 * padding);
    const std::vector<std::string> wrapped = wrap(text, font, inner);
    float widest = std::max(smallFont.stringWidth(goOn), static_cast<float>(pictureWidth));
    for (const std::string& line : wrapped) widest = std::max(widest, font.stringWidth(line));
    const float lineHeight = font.getLineHeight();
    const float smallHeight = smallFont.getLineHeight();
    const bool withPicture = pictureWidth > 0 && pictureHeight > 0;
    // The height adds up the same parts that y steps through below. Change both together, or the
    // closing line no longer ends one padding above the panel's bottom edge.
    float height = static_cast<float>(2 * padding) + smallHeight;
    if (withPicture) height += static_cast<float>(pictureHeight + pictureGap);
    height += static_cast<float>(wrapped.size()) * lineHeight;
    if (!wrapped.empty()) height += goOnGap;

    // The text width is at most 640 - 2 * 28 = 584. A widest line of 300 gives a panel 356 wide,
    // starting at x = (960 - 356) / 2 = 302.
    out.panelWidth = static_cast<int>(std::min(widest, inner)) + 2 * padding;
    out.panelHeight = static_cast<int>(std::lround(height));
    out.panelX = (gameWidth - out.panelWidth) / 2;
    out.panelY = (gameHeight - out.panelHeight) / 2;
    float y = static_cast<float>(out.panelY + padding);
    if (withPicture) {
        out.pictureX = (gameWidth - pictureWidth) / 2;
        out.pictureY = static_cast<int>(y);
        y += static_cast<float>(pictureHeight + pictureGap);
    }
    // Baselines sit about four fifths down each line.
    for (const std::string& line : wrapped) {
        const float w = font.stringWidth(line);
        // Each line is centred by its own width: one 200 wide starts at x = 380.
        out.lines.push_back({line, (gameWidth - w) / 2, y + lineHeight * 0.8f, w});
        y += lineHeight;
    }
    if (!wrapped.empty()) y += goOnGap;
    const float goOnWidth = smallFont.stringWidth(goOn);
    out.goOn = {goOn, (gameWidth - goOnWidth) / 2, y + smallHeight * 0.8f, goOnWidth};
    return out;
}

void HintScreen::loadFonts(ofTrueTypeFont& font, ofTrueTypeFont& small, float scale) {
    // Sizes are rounded to whole points: a scale of 1.5 gives 39 here and 24 for the small font.
    font.loadFont("Fonts//frabk.ttf", static_cast<int>(std::lround(26 * scale)), true, true, false, 0.3f, 72);
    small.loadFont("Fonts//frabk.ttf", static_cast<int>(std::lround(16 * scale)), true, true, false, 0.3f,
                   72);
}

// Every hint names the player's gesture: "tap" (a whole word, in any hint)
// reads "click" without a touch screen. Only the words shown change; the
// hint's own text is what the simulator's traces name.
std::string HintScreen::inPlayersWords(const std::string& text) {
    if (ofHasTouchScreen()) return text;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // Takes the longest run of letters, so "Tap," matches without its comma and "tape" is left
        // alone. An empty run means a non-letter, which is copied singly so that the loop still
        // advances.
        std::size_t end = at;
        while (end < text.size() && isLetter(text[end])) ++end;
        if (end == at) {
            out += text[at++];
            continue;
        }
        const std::string word = text.substr(at, end - at);
        // Dropping the first three letters keeps a plural: "taps" becomes "click" + "s".
        if (word == "tap" || word == "taps")
            out += "click" + word.substr(3);
        else if (word == "Tap" || word == "Taps")
            out += "Click" + word.substr(3);
        else
            out += word;
        at = end;
    }
    return out;
}

// A translated hint is the translator's words for either gesture: only the
// English text knows "tap" from "click".
std::string HintScreen::shownWords(const std::string& text) {
    const char* translated = shownHint(text);
    // Compares addresses, not characters: getting the text's own buffer back counts as having no
    // translation, while a translation spelled like the English is still shown unchanged.
    return translated == text.c_str() ? inPlayersWords(text) : std::string(translated);
}

std::string HintScreen::goOnLine(bool pad, const std::string& restartKey, const std::string& restartButton) {
    // Tested first, so the pad's wording wins even where there is a touch screen.
    if (pad)
        return std::string("A  ") + _("go on") + "      " + restartButton + "  " + C_("key line", "restart");
    return std::string(ofHasTouchScreen() ? _("Tap to go on") : _("Click to go on")) + "      " + restartKey +
           "  " + C_("key line", "restart");
}

void HintScreen::loadContent() {
    PauseScreen::loadContent();
    const ScreenLook look = manager != nullptr ? manager->look : ScreenLook();
    // The fonts must be loaded before layout, which measures the words with them.
    loadFonts(font, smallFont, look.textScale);
    const bool withPicture = !sprite.frames.empty();
    // A sprite without frames passes a size of 0 by 0, so layout reserves neither picture nor gap.
    placed = layout(shownWords(message), goOnLine(padPlays, look.restartKey, look.restartButton), font,
                    smallFont, withPicture ? sprite.width : 0, withPicture ? sprite.height : 0);
    sprite.x = placed.pictureX;
    sprite.y = placed.pictureY;
}

void HintScreen::handleInput(InputState& input) {
    // Returns before the base class sees this input, so a press of R is not also handled as a
    // pause screen's input.
    if (input.isLetterPressed('r')) {
        restartAsked = true;
        return;
    }
    PauseScreen::handleInput(input);
}

void HintScreen::draw(int) {
    GameTexture& veilPicture = TextureCache::getTexture(veil);
    veilPicture.draw(0, 0);
    // The veil's picture is drawn a second time, stretched to the panel's size, to make the
    // panel's background over the first.
    veilPicture.draw(placed.panelX, placed.panelY, placed.panelWidth, placed.panelHeight, panelAlpha);
    ofSetColor(255, 255, 255, 255);
    sprite.draw(0, 0);
    ofSetColor(textColour);
    for (const HintLayout::Line& line : placed.lines) font.drawString(line.text, line.x, line.y);
    ofSetColor(goOnColour);
    smallFont.drawString(placed.goOn.text, placed.goOn.x, placed.goOn.y);
}

}  // namespace Brinmoor
