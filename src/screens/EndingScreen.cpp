#include "screens/EndingScreen.h"

#include "core/BestScores.h"
#include "core/ScreenManager.h"
#include "core/Translations.h"
#include "level/Journey.h"
#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofSoundPlayer.h"
#include "screens/Game.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

const char* const EndingScreen::title = N_("The journey's end");

namespace {
constexpr int panelLeft = (Panel::interfaceWidth - EndingScreen::panelWidth) / 2;
constexpr int panelTop = (Panel::interfaceHeight - EndingScreen::panelHeight) / 2;
constexpr float middle = Panel::interfaceWidth / 2.0f;
constexpr int backdropAlpha = 150;
// The poem's lines stay this far inside the panel's sides.
constexpr int textMargin = 28;
}  // namespace

EndingScreen::EndingScreen() {
    transitionOnTime = 500;
    transitionOffTime = 500;
}

void EndingScreen::loadContent() {
    background = GameTexture(0, 0, "Textures//skybg2.png");
    backdrop = GameTexture(0, 0, "Textures//fade_overlay.png");
    titleFont.loadFont(Panel::fontFile, 40, true, true, false, 0.3f, 72);
    if (!panel.isMade()) panel.make(panelWidth, panelHeight);
    selectSound = GameSound("Audio//menu-select.mp3", false);
    // TRANSLATORS: the ending's three lines, a small poem: keep each line
    // short (it is centred on its own) and the three as one sentence.
    lines = {_("The snowflake has come the whole way north,"),
             _("through snow and wood, lake and lantern light,"),
             _("to the last North Pole, cool and whole.")};
    const std::string medals = game != nullptr ? medalCountLine(game->files.scores) : std::string();
    if (!medals.empty()) lines.push_back(medals);
    // The poem keeps its three lines in every language, a little smaller
    // where they are long.
    loadFontToFit(textFont, Panel::fontFile, 22, lines, panelWidth - 2 * textMargin);
    loadFontToFit(smallFont, Panel::fontFile, 16, {help()}, panelWidth - 2 * textMargin);
    shownFrames = 0;
    pointer.forget();
}

void EndingScreen::update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    GameScreen::update(frame, otherScreenHasFocus, coveredByOtherScreen);
    shownFrames += 1;
    ofSoundUpdate();
}

void EndingScreen::handleInput(InputState& input) {
    const MenuPointer::News news = pointer.look(input);
    bool key = false;
    for (int code = 1; code < 256 && !key; ++code) key = input.isKeyPressed(code);
    if (shownFrames < readFrames || (!news.pressed && !key) || game == nullptr) return;
    selectSound.play();
    openLevelSelect(*game);
}

std::string EndingScreen::help() {
    return ofHasTouchScreen() ? _("Tap for the levels") : _("Click or press a key for the levels");
}

void EndingScreen::draw(int) {
    background.draw();
    backdrop.draw(0, 0, Panel::interfaceWidth, Panel::interfaceHeight, backdropAlpha);
    panel.draw(panelLeft, panelTop);
    drawCentredText(titleFont, _(title), middle, panelTop + 80.0f, Panel::titleColour);
    float y = panelTop + 170.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The medals stand apart from the words of the ending.
        if (i == 3) y += 24;
        drawCentredText(textFont, lines[i], middle, y, i == 3 ? Panel::selectedColour : Panel::textColour);
        y += 40;
    }
    drawCentredText(smallFont, help(), middle, panelTop + panelHeight - 28.0f, Panel::quietColour);
    if (transitionPosition > 0 && manager != nullptr) manager->drawFade(255 - transitionAlpha());
}

}  // namespace Brinmoor
