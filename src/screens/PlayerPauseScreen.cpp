#include "screens/PlayerPauseScreen.h"

#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "core/Translations.h"
#include "platform/ofBaseApp.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"

namespace Brinmoor {

// The panel's words in English, translated where they are drawn.
const char* const PlayerPauseScreen::text = N_("Paused");
const char* const PlayerPauseScreen::traceName = "Paused - click to go on";
const std::array<const char*, PlayerPauseScreen::entryCount> PlayerPauseScreen::entryNames = {
    N_("Resume"), N_("Restart"), N_("Options"), N_("Quit to menu")};

namespace {
constexpr int panelLeft = (Panel::interfaceWidth - PlayerPauseScreen::panelWidth) / 2;
constexpr int panelTop = (Panel::interfaceHeight - PlayerPauseScreen::panelHeight) / 2;
constexpr int rowLeft = (Panel::interfaceWidth - PlayerPauseScreen::rowWidth) / 2;
constexpr int firstRowTop = panelTop + 96;
constexpr int rowGap = 8;
constexpr float titleBaseline = panelTop + 66;
// Within a row, the baseline of its label.
constexpr float labelBaseline = 37;
constexpr int markerRadius = 6;
constexpr int markerInset = 22;

// At the larger text the entries grow to fill their rows, and the title as
// far as the panel's head allows.
void loadPanelFonts(ofTrueTypeFont& title, ofTrueTypeFont& entry, float scale = 1.0f) {
    const bool larger = scale > 1.0f;
    title.loadFont(Panel::fontFile, larger ? 52 : 40, true, true, false, 0.3f, 72);
    entry.loadFont(Panel::fontFile, larger ? 40 : 28, true, true, false, 0.3f, 72);
}

PlayerPauseScreen::Choice choiceOf(int entry) {
    switch (entry) {
        case 0:
            return PlayerPauseScreen::Choice::resume;
        case 1:
            return PlayerPauseScreen::Choice::restart;
        case 2:
            return PlayerPauseScreen::Choice::options;
        default:
            return PlayerPauseScreen::Choice::quit;
    }
}
}  // namespace

bool isPauseKey(const InputState& input) {
    return input.isKeyPressed(OF_KEY_ESC) || input.isLetterPressed('p');
}

// The panel draws its own words; the overlay's message is the name the
// traces of committed runs know the pause by, so it stays as it was.
PlayerPauseScreen::PlayerPauseScreen() : PauseScreen(traceName, GameSprite()) {}

void PlayerPauseScreen::prepareFonts() {
    ofTrueTypeFont title, entry;
    loadPanelFonts(title, entry);
}

int PlayerPauseScreen::rowTop(int index) {
    return firstRowTop + index * (rowHeight + rowGap);
}

int PlayerPauseScreen::entryAt(int x, int y) {
    if (x < rowLeft || x >= rowLeft + rowWidth) return -1;
    for (int i = 0; i < entryCount; ++i)
        if (y >= rowTop(i) && y < rowTop(i) + rowHeight) return i;
    return -1;
}

void PlayerPauseScreen::loadContent() {
    PauseScreen::loadContent();
    fontScale = manager != nullptr ? manager->look.textScale : 1.0f;
    loadPanelFonts(titleFont, entryFont, fontScale);
    if (!panel.isMade()) {
        panel.make(panelWidth, panelHeight);
        selectedRow.make(rowWidth, rowHeight, Panel::Style::selected);
        hoveredRow.make(rowWidth, rowHeight, Panel::Style::hovered);
    }
    ofSoundSetPaused(true);
    isOpen = true;
    selected = 0;
    hovered = -1;
    chosen = Choice::none;
}

// Every way off the stack that unloads comes here: a choice, the keys, a
// cleared stack.
void PlayerPauseScreen::unloadContent() {
    ofSoundSetPaused(false);
    isOpen = false;
}

void PlayerPauseScreen::handleInput(InputState& input) {
    // Back from the Options screen, at the text size chosen there.
    const float scale = manager != nullptr ? manager->look.textScale : 1.0f;
    if (scale != fontScale) {
        fontScale = scale;
        loadPanelFonts(titleFont, entryFont, fontScale);
    }
    hovered = entryAt(input.pointerX, input.pointerY);
    // Whatever the press chose, it was meant for the panel: the level below
    // never takes it for a push.
    const bool pressBegan = input.mousePressedSinceUpdate;
    input.clickPending = false;
    if (isPauseKey(input)) {
        choose(Choice::resume);
    } else if (input.isLetterPressed('r')) {
        choose(Choice::restart);
    } else if (pressBegan) {
        const int entry = entryAt(input.mouseX, input.mouseY);
        if (entry >= 0) choose(choiceOf(entry));
    } else if (input.isMenuUp()) {
        selected = (selected + entryCount - 1) % entryCount;
    } else if (input.isMenuDown()) {
        selected = (selected + 1) % entryCount;
    } else if (input.isKeyPressed(OF_KEY_RETURN) || input.isKeyPressed(' ')) {
        choose(choiceOf(selected));
    }
}

// Resuming is the panel's own business; a restart or a quit is the level's,
// which takes the panel off with it.
void PlayerPauseScreen::choose(Choice choice) {
    chosen = choice;
    if (choice == Choice::resume && manager != nullptr) manager->removeScreen(*this);
    // Options open over the panel, which stays.
    if (choice == Choice::options) return;
    // The pause is over from the frame it is closed in: the level below
    // counts that frame as running, though the overlay leaves after the walk.
    isOpen = false;
}

void PlayerPauseScreen::draw(int) {
    TextureCache::getTexture(veil).draw(0, 0);
    panel.draw(panelLeft, panelTop);
    drawCentredText(titleFont, _(text), Panel::interfaceWidth / 2.0f, titleBaseline, Panel::titleColour);
    for (int i = 0; i < entryCount; ++i) {
        const int top = rowTop(i);
        if (i == selected)
            selectedRow.draw(rowLeft, top);
        else if (i == hovered)
            hoveredRow.draw(rowLeft, top);
        const bool isSelected = i == selected;
        drawCentredText(
            entryFont, _(entryNames[static_cast<std::size_t>(i)]), Panel::interfaceWidth / 2.0f,
            static_cast<float>(top) + labelBaseline + static_cast<float>(entryFont.getSize() - 28) * 0.35f,
            isSelected ? Panel::selectedColour : Panel::textColour);
        if (isSelected) {
            // A marker as well as the colour, for eyes that tell colours apart poorly.
            ofSetColor(Panel::selectedColour);
            ofCircle(static_cast<float>(rowLeft + markerInset), static_cast<float>(top) + rowHeight / 2.0f,
                     markerRadius);
        }
    }
}

}  // namespace Brinmoor
