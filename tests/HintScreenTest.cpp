// The hint panel: its words wrapped inside the window, measured with the
// fonts as the renderer lays them out, for every hint the game ships.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Journey.h"
#include "level/LevelData.h"
#include "platform/ofTrueTypeFont.h"
#include "platform/ofUtils.h"
#include "screens/HintScreen.h"

using namespace Brinmoor;

namespace {

// Measures with the real fonts from the data directory: font for the hint's lines, small for the
// line that says how to go on.
class HintLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        // The root comes first, because the fonts are read from beneath it. A failed ASSERT in
        // SetUp keeps the test body from running, so no layout is measured with a font that did
        // not load.
        ofSetDataPathRoot(BRINMOOR_DATA_DIR);
        HintScreen::loadFonts(font, small);
        ASSERT_TRUE(font.isLoaded());
        ASSERT_TRUE(small.isLoaded());
    }

    // Every line inside the panel's padding, the panel inside the window,
    // the lines in reading order below the picture.
    void expectInside(const HintLayout& l, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_GE(l.panelX, 0);
        EXPECT_GE(l.panelY, 0);
        EXPECT_LE(l.panelX + l.panelWidth, 960);
        EXPECT_LE(l.panelY + l.panelHeight, 640);
        std::vector<HintLayout::Line> all = l.lines;
        // The go-on line joins the list last, so it gets the same checks; being last is also what
        // makes the loop measure it with the small font.
        all.push_back(l.goOn);
        // Each y must be greater than the one before, beginning with the picture's top.
        float previous = static_cast<float>(l.pictureY);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const HintLayout::Line& line = all[i];
            const ofTrueTypeFont& measure = i + 1 < all.size() ? font : small;
            EXPECT_FLOAT_EQ(measure.stringWidth(line.text), line.width) << line.text;
            // One pixel of slack is allowed on either side of the padding.
            EXPECT_GE(line.x, l.panelX + HintScreen::padding - 1) << line.text;
            EXPECT_LE(line.x + line.width, l.panelX + l.panelWidth - HintScreen::padding + 1) << line.text;
            EXPECT_GT(line.y, previous) << line.text;
            EXPECT_LT(line.y, l.panelY + l.panelHeight) << line.text;
            previous = line.y;
        }
    }

    ofTrueTypeFont font;
    ofTrueTypeFont small;
};

TEST_F(HintLayoutTest, EveryShippedHintFitsInsideTheWindow) {
    std::vector<std::string> texts = {"Tap the screen", "Avoid Hot Obstacles", "Cool Down on the Cube"};
    for (const JourneyLevel& level : journeyLevels()) {
        const LevelData data(level.file);
        for (const LevelHint& hint : data.hints) texts.push_back(hint.text);
    }
    // With just the three texts above, the loop would pass without having tried a single level's
    // hint.
    ASSERT_GT(texts.size(), 3u) << "the level files' hints were read";
    for (const std::string& text : texts)
        for (const int pictureHeight : {0, 163}) {
            // A height of 0 goes with a width of 0 and stands for a hint without a picture.
            const HintLayout l = HintScreen::layout(text, HintScreen::goOnLine(), font, small,
                                                    pictureHeight == 0 ? 0 : 200, pictureHeight);
            expectInside(l, text);
            std::string joined;
            // Joining with one space means a hint with doubled or outer spaces would not match, as
            // wrapping drops them.
            for (const HintLayout::Line& line : l.lines) joined += (joined.empty() ? "" : " ") + line.text;
            EXPECT_EQ(text, joined) << "every word shown, in order";
        }
}

TEST_F(HintLayoutTest, WordsWrapAtTheWidthAndAnOverlongWordKeepsALineOfItsOwn) {
    // The limit is taken from the font, so the expected breaks do not hang on a pixel count. The
    // first line then fills it exactly, and a line equal to the width must still fit.
    const float width = font.stringWidth("Keep low under the");
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Keep low", {"Keep low"}},
        {"Keep low under the boughs, high over the smoke",
         {"Keep low under the", "boughs, high over", "the smoke"}},
        {"  spaced   out  ", {"spaced out"}},
        {"", {}},
        {"Unbreakablewordthatisfarwiderthanthepanel then",
         {"Unbreakablewordthatisfarwiderthanthepanel", "then"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> got = HintScreen::wrap(c.text, font, width);
        EXPECT_EQ(c.lines, got) << c.text;
        // A line with no space is a single word, which may be wider than the limit since words are
        // not split.
        for (const std::string& line : got)
            if (line.find(' ') != std::string::npos) {
                EXPECT_LE(font.stringWidth(line), width) << line;
            }
    }
}

TEST_F(HintLayoutTest, ALongHintStillFitsAndTheTutorialSaysClickWithoutATouchScreen) {
    std::string words;
    for (int i = 0; i < 40; ++i) words += "snowflake ";
    expectInside(HintScreen::layout(words, HintScreen::goOnLine(), font, small, 200, 163), "forty words");
    // The capital is kept, and the expected words assume a run without a touch screen.
    EXPECT_EQ("Click the screen", HintScreen::inPlayersWords("Tap the screen"));
    EXPECT_NE(std::string::npos, HintScreen::goOnLine(true).find("A  go on"))
        << "a pad's line names its buttons";
    expectInside(HintScreen::layout(words, HintScreen::goOnLine(true), font, small, 200, 163), "with a pad");
    EXPECT_EQ("Rest on ice. Click gently", HintScreen::inPlayersWords("Rest on ice. Tap gently"));
    EXPECT_EQ("Shafts are narrow: fall straight, click gently",
              HintScreen::inPlayersWords("Shafts are narrow: fall straight, tap gently"));
    // The plural changes as well, while a word that merely begins with the same letters stays.
    EXPECT_EQ("Two clicks, no tapestry", HintScreen::inPlayersWords("Two taps, no tapestry"))
        << "whole words";
}

}  // namespace
