// The shipped catalogues against the game's own type: every letter they use
// is in every bundled font, and the lines translated so far fit where the
// game draws them, measured glyph by glyph as the renderer lays them out.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/Catalogue.h"
#include "core/Translations.h"
#include "level/LevelData.h"
#include "level/LevelWords.h"
#include "platform/ofRenderer.h"
#include "platform/ofTrueTypeFont.h"
#include "platform/ofUtils.h"
#include "screens/CreditsScreen.h"
#include "screens/HintScreen.h"

using namespace Brinmoor;

namespace {

class CatalogueFontsTest : public testing::Test {
protected:
    void SetUp() override {
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
        translations().useFolder(BRINMOOR_LOCALE_DIR);
    }
    // The program's words are English for every other test.
    void TearDown() override { translations().use(""); }

    // The shipped languages and the pseudo-language the build makes beside
    // them (po/pseudo: every line 40 % longer, with accents).
    static std::vector<std::string> languages() {
        std::vector<std::string> codes = Translations::shipped();
        codes.push_back("qps");
        return codes;
    }
    static Catalogue shipped(const std::string& code) {
        std::ifstream in(std::string(BRINMOOR_LOCALE_DIR) + code + "/LC_MESSAGES/brinmoor.mo",
                         std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Catalogue catalogue;
        std::string why;
        EXPECT_TRUE(catalogue.read(bytes, why)) << code << ": " << why;
        return catalogue;
    }
};

// Where a line's glyphs land, left to right and top to bottom.
struct Ink {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
};

Ink inkOf(const ofTrueTypeFont& font, const std::string& text, float x, float y) {
    Ink ink;
    font.forEachGlyph(text, x, y, [&](float gx, float gy, const ofTrueTypeFont::Glyph& g) {
        ink.left = std::min(ink.left, gx);
        ink.right = std::max(ink.right, gx + static_cast<float>(g.width));
        ink.top = std::min(ink.top, gy);
        ink.bottom = std::max(ink.bottom, gy + static_cast<float>(g.height));
    });
    return ink;
}

}  // namespace

TEST_F(CatalogueFontsTest, EveryLetterTheCataloguesUseIsInEveryBundledFont) {
    ASSERT_FALSE(Translations::shipped().empty());
    for (const std::string& code : languages()) {
        SCOPED_TRACE(code);
        const Catalogue catalogue = shipped(code);
        ASSERT_GT(catalogue.size(), 0u);
        std::set<unsigned char> used;
        catalogue.forEachTranslation([&](const std::string& key, const std::string& form) {
            // The page's lines are drawn by the browser in its own fonts.
            if (key.rfind("web page\x04", 0) == 0) return;
            const std::string drawn = toFontEncoding(form);
            EXPECT_EQ(std::count(form.begin(), form.end(), '?'), std::count(drawn.begin(), drawn.end(), '?'))
                << "a letter beyond what the fonts draw (Latin-1) in \"" << form << "\"";
            used.insert(drawn.begin(), drawn.end());
        });
        ASSERT_FALSE(used.empty());
        // The language's own name, as a list to pick from shows it.
        if (code != "qps") {
            const std::string name = Translations::nativeName(code);
            EXPECT_NE(code, name);
            used.insert(name.begin(), name.end());
        }
        for (const char* file : {"Fonts//Stanberry.ttf", "Fonts//frabk.ttf", "Fonts//verdana.ttf"}) {
            ofTrueTypeFont font;
            ASSERT_TRUE(font.loadFont(file, 24, true, true, false, 0.3f, 72)) << file;
            // The check tells a letter from the box a font draws for one it lacks.
            ASSERT_NE(nullptr, font.glyph(0x7f));
            EXPECT_FALSE(font.glyph(0x7f)->inFont) << file;
            for (const unsigned char c : used) {
                const ofTrueTypeFont::Glyph* g = font.glyph(c);
                ASSERT_NE(nullptr, g) << file << " byte " << int{c};
                EXPECT_TRUE(g->inFont) << file << " lacks the letter " << int{c} << " ('" << c << "')";
                EXPECT_GT(g->advance, 0) << file << " byte " << int{c};
                if (c != ' ' && c != 0xa0) {
                    EXPECT_GT(g->width * g->height, 0) << file << " byte " << int{c};
                }
            }
        }
    }
}

// The credits in each language inside their panel and their button, as
// drawn: each line's glyphs clear of the panel's border.
TEST_F(CatalogueFontsTest, TheCreditsFitTheirPanelInEveryLanguage) {
    constexpr float border = 12;
    const float left = (Panel::interfaceWidth - CreditsScreen::panelWidth) / 2.0f;
    const float top = (Panel::interfaceHeight - CreditsScreen::panelHeight) / 2.0f;
    std::vector<std::string> codes = {""};
    for (const std::string& code : languages()) codes.push_back(code);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code.empty() ? "English" : code);
        ASSERT_TRUE(translations().use(code));
        CreditsScreen credits;
        credits.loadContent();
        ofGetRecordingRenderer().clear();
        credits.draw(0);
        int lines = 0;
        bool titleTranslated = false;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records) {
            if (r.kind != ofDrawRecord::Kind::Text) continue;
            const ofTrueTypeFont* font = nullptr;
            for (const ofTrueTypeFont* f :
                 {&credits.titleFont, &credits.headingFont, &credits.textFont, &credits.backFont})
                if (f->getLineHeight() == r.h && f->stringWidth(r.text) == r.w) font = f;
            ASSERT_NE(nullptr, font) << r.text;
            const Ink ink = inkOf(*font, r.text, r.x, r.y);
            EXPECT_GE(ink.left, left + border) << r.text;
            EXPECT_LE(ink.right, left + CreditsScreen::panelWidth - border) << r.text;
            EXPECT_GE(ink.top, top + border) << r.text;
            EXPECT_LE(ink.bottom, top + CreditsScreen::panelHeight - border) << r.text;
            if (font == &credits.backFont) {
                EXPECT_LE(ink.right - ink.left, 180 - 2 * border) << r.text;
            }
            if (r.text == _(CreditsScreen::title) && (code.empty() || r.text != CreditsScreen::title))
                titleTranslated = true;
            lines += 1;
        }
        EXPECT_TRUE(titleTranslated);
        EXPECT_GE(lines, 2 * static_cast<int>(CreditsScreen::lines().size()));
    }
}

// The levels' hints, translated, still wrap inside the hint panel on the
// 960 by 640 picture, set as the hint screen sets them, at either text size
// the Options screen offers.
TEST_F(CatalogueFontsTest, TranslatedHintsWrapInsideTheHintPanel) {
    for (const float scale : {1.0f, 1.5f}) {
        ofTrueTypeFont font, small;
        HintScreen::loadFonts(font, small, scale);
        for (const std::string& code : languages()) {
            SCOPED_TRACE(code + " at " + std::to_string(scale));
            ASSERT_TRUE(translations().use(code));
            for (const char* file : {"level2.xml", "level3.xml", "level4.xml", "level5.xml"}) {
                const LevelData level(file);
                ASSERT_FALSE(level.hints.empty()) << file;
                for (const LevelHint& hint : level.hints) {
                    const std::string text = shownHint(hint.text);
                    EXPECT_NE(hint.text, text) << "no translation of \"" << hint.text << "\"";
                    const HintLayout placed =
                        HintScreen::layout(text, HintScreen::goOnLine(false), font, small, 0, 0);
                    EXPECT_LE(placed.panelWidth, HintScreen::panelMaxWidth) << text;
                    EXPECT_LE(placed.lines.size(), 4u) << text;
                    for (const HintLayout::Line& line : placed.lines) {
                        const Ink ink = inkOf(font, line.text, line.x, line.y);
                        EXPECT_GE(ink.left, static_cast<float>(placed.panelX + HintScreen::padding / 2))
                            << line.text;
                        EXPECT_LE(ink.right, static_cast<float>(placed.panelX + placed.panelWidth -
                                                                HintScreen::padding / 2))
                            << line.text;
                        EXPECT_GE(ink.top, 0.0f) << line.text;
                        EXPECT_LE(ink.bottom, 640.0f) << line.text;
                    }
                }
            }
        }
    }
}

// A level's translated name fits across the picture in the title card's
// type, the largest it is set in.
TEST_F(CatalogueFontsTest, TranslatedLevelNamesFitTheTitleCard) {
    ofTrueTypeFont card;
    ASSERT_TRUE(card.loadFont("Fonts//Stanberry.ttf", 54, true, true, false, 0.3f, 72));
    constexpr float margin = 40;
    for (const std::string& code : languages()) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(translations().use(code));
        for (const char* file : {"level1.xml", "level2.xml", "level3.xml", "level4.xml", "level5.xml"}) {
            const LevelData level(file);
            const std::string shown = shownTitle(level.title);
            EXPECT_NE(level.title, shown) << file;
            const float width = card.stringWidth(shown);
            const Ink ink = inkOf(card, shown, (960 - width) / 2, 320);
            EXPECT_GE(ink.left, margin) << shown;
            EXPECT_LE(ink.right, 960 - margin) << shown;
        }
    }
}
