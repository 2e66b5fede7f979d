#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/PauseScreen.h"

namespace Brinmoor {

// Where a hint's parts go in the game's picture: its picture on top, its
// words wrapped to the panel below it, and the line that says how to go on.
struct HintLayout {
    struct Line {
        std::string text;
        float x = 0;
        float y = 0;  // baseline
        float width = 0;
    };
    // The panel behind it all.
    int panelX = 0, panelY = 0, panelWidth = 0, panelHeight = 0;
    int pictureX = 0, pictureY = 0;
    std::vector<Line> lines;
    Line goOn;
};

// A level's hint: the level stands still under a panel centred in the
// window until a click (which, taken by the level below too, also pushes
// the snowflake, as the hint asked). R restarts the level from here as from
// play.
class HintScreen : public PauseScreen {
public:
    static constexpr int panelMaxWidth = 640;
    static constexpr int padding = 28;
    static constexpr int panelAlpha = 235;

    HintScreen() = default;
    HintScreen(std::string message, const GameSprite& picture, bool padPlays = false);

    // Breaks `text` into lines no wider than `width` in `font`, between
    // words; a single word wider than that keeps a line of its own.
    static std::vector<std::string> wrap(const std::string& text, const ofTrueTypeFont& font, float width);
    // Lays a hint out centred in the 960 by 640 picture; a picture of
    // pictureWidth by pictureHeight (0 for none) goes above the words.
    static HintLayout layout(const std::string& text, const std::string& goOn, const ofTrueTypeFont& font,
                             const ofTrueTypeFont& smallFont, int pictureWidth, int pictureHeight);
    // The fonts a hint is set in: the interface's own type.
    static void loadFonts(ofTrueTypeFont& font, ofTrueTypeFont& smallFont, float scale = 1.0f);
    // The line under every hint, in the words of the input the player has.
    // With `pad`, in the pad's buttons.
    static std::string goOnLine(bool pad = false, const std::string& restartKey = "R",
                                const std::string& restartButton = "Back");
    // A hint's words for the player's input: "Tap" and "tap" (whole words)
    // read "Click" and "click" without a touch screen.
    static std::string inPlayersWords(const std::string& text);
    // A hint's words as shown: its translation in the player's language,
    // else the English in the player's words. The overlay's message stays
    // the level's own English, the name the traces know it by.
    static std::string shownWords(const std::string& text);

    void loadContent() override;
    void handleInput(InputState& input) override;
    void draw(int frame) override;

    HintLayout placed;
    ofTrueTypeFont smallFont;
    // R was pressed: the level below restarts in its update, which comes
    // next in the same walk of the stack.
    bool restartAsked = false;

private:
    bool padPlays = false;
};

}  // namespace Brinmoor
