#include "screens/CreditsScreen.h"

#include "core/ScreenManager.h"
#include "core/Translations.h"
#include "platform/ofBaseApp.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "screens/Game.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

const char* const CreditsScreen::title = N_("Credits");
const char* const CreditsScreen::back = N_("Back");

namespace {
constexpr int panelLeft = (Panel::interfaceWidth - CreditsScreen::panelWidth) / 2;
constexpr int panelTop = (Panel::interfaceHeight - CreditsScreen::panelHeight) / 2;
constexpr float titleBaseline = panelTop + 58;
constexpr float firstLine = panelTop + 104;
constexpr float headingGap = 10;
constexpr float lineStep = 26;
constexpr int backWidth = 180;
constexpr int backHeight = 48;
constexpr int backTop = panelTop + CreditsScreen::panelHeight - backHeight - 22;
constexpr float backBaseline = backTop + 33;
constexpr float middle = Panel::interfaceWidth / 2.0f;
// The sky picture carries the game's title; dimmed, it stays behind the panel.
constexpr int backdropAlpha = 170;
}  // namespace

// The fonts' file names are the game's own; the fonts themselves keep their
// makers' names and licences (the .LICENSE.txt files beside them), which
// stay as they are in every language. Only Latin-1 reaches the glyph
// tables, so plain hyphens. Each line is in English here and in the
// player's language where it is drawn.
const std::vector<CreditsScreen::Line>& CreditsScreen::lines() {
    using Kind = Line::Kind;
    static const std::vector<Line> all = {
        {N_("Made by the Brinmoor developers"), Kind::heading},
        {N_("Code: MIT licence"), Kind::plain},
        // TRANSLATORS: the quoted name is the credit the CC BY licence asks
        // for: keep it as it is, in your language's quotation marks.
        {N_("Pictures, sounds, music and levels: CC BY 4.0, \"Brinmoor developers\""), Kind::plain},
        {N_("made by the game's own content tools from text and fixed seeds"), Kind::quiet},
        {N_("Fonts"), Kind::heading},
        {"Quicksand Bold - The Quicksand Project Authors - SIL Open Font License 1.1", Kind::plain},
        {"Lato Heavy - Lukasz Dziedzic - SIL Open Font License 1.1", Kind::plain},
        {"DejaVu Sans Bold - Bitstream and the DejaVu authors - Bitstream Vera licence", Kind::plain},
        {N_("The licences in full: LICENSE, and Fonts/*.LICENSE.txt beside each font"), Kind::quiet},
    };
    return all;
}

CreditsScreen::CreditsScreen() {
    transitionOnTime = 500;
    transitionOffTime = 500;
}

void CreditsScreen::loadContent() {
    background = GameTexture(0, 0, "Textures//skybg2.png");
    backdrop = GameTexture(0, 0, "Textures//fade_overlay.png");
    titleFont.loadFont(Panel::fontFile, 40, true, true, false, 0.3f, 72);
    headingFont.loadFont(Panel::fontFile, 22, true, true, false, 0.3f, 72);
    textFont.loadFont(Panel::fontFile, 16, true, true, false, 0.3f, 72);
    backFont.loadFont(Panel::fontFile, 26, true, true, false, 0.3f, 72);
    if (!panel.isMade()) {
        panel.make(panelWidth, panelHeight);
        backRow.make(backWidth, backHeight, Panel::Style::selected);
    }
    selectSound = GameSound("Audio//menu-select.mp3", false);
    pointer.forget();
}

void CreditsScreen::update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    GameScreen::update(frame, otherScreenHasFocus, coveredByOtherScreen);
    ofSoundUpdate();
}

// Newly pressed keys only: the Enter that chose "Credits" may still be down.
void CreditsScreen::handleInput(InputState& input) {
    const MenuPointer::News news = pointer.look(input);
    const bool goBack = news.pressed || input.isKeyPressed(OF_KEY_ESC) || input.isKeyPressed(OF_KEY_RETURN) ||
                        input.isKeyPressed(' ');
    if (!goBack || manager == nullptr) return;
    selectSound.play();
    if (game != nullptr)
        returnToTitleMenu(*game);
    else
        manager->removeScreen(*this);
}

void CreditsScreen::draw(int) {
    background.draw();
    backdrop.draw(0, 0, Panel::interfaceWidth, Panel::interfaceHeight, backdropAlpha);
    panel.draw(panelLeft, panelTop);
    drawCentredText(titleFont, _(title), middle, titleBaseline, Panel::titleColour);
    float y = firstLine;
    for (const Line& line : lines()) {
        switch (line.kind) {
            case Line::Kind::heading:
                y += headingGap;
                drawCentredText(headingFont, _(line.text.c_str()), middle, y, Panel::titleColour);
                y += lineStep + headingGap;
                break;
            case Line::Kind::plain:
                drawCentredText(textFont, _(line.text.c_str()), middle, y, Panel::textColour);
                y += lineStep;
                break;
            case Line::Kind::quiet:
                drawCentredText(textFont, _(line.text.c_str()), middle, y, Panel::quietColour);
                y += lineStep;
                break;
        }
    }
    backRow.draw((Panel::interfaceWidth - backWidth) / 2, backTop);
    drawCentredText(backFont, _(back), middle, backBaseline, Panel::selectedColour);
    if (transitionPosition > 0 && manager != nullptr) manager->drawFade(255 - transitionAlpha());
}

}  // namespace Brinmoor
