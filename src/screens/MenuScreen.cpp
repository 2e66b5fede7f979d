#include "screens/MenuScreen.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/BestScores.h"
#include "core/ScreenManager.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "screens/PauseScreen.h"
#include "screens/PlayerPauseScreen.h"

namespace Brinmoor {

MenuScreen mainMenu;

const char* const MenuScreen::firstLevel = "level1.xml";

const char* const MenuScreen::keyHelp =
    "Esc or P  pause      M  sound on/off      R  restart      G  ghost      F11  full screen";

namespace {
// The key line sits on the snow along the bottom edge, clear of the title,
// the entries and the cabin; the best score in the sky's top-left corner.
constexpr float keyHelpY = 630;
constexpr float bestX = 24;
constexpr float bestY = 40;
constexpr int smallFontSize = 15;
// A row's reach beyond its label: the sway, and a fingertip's width.
constexpr double rowReach = 36;
constexpr int signRight = 936;
constexpr int signTop = 20;
const ofColor keyHelpColour(38, 48, 98, 255);
const ofColor bestColour(225, 240, 255, 255);
}  // namespace

MenuScreen::MenuScreen(std::string menuTitle) : title(std::move(menuTitle)) {
    transitionOnTime = 500;
    transitionOffTime = 500;
    titleFont.loadFont("Fonts//frabk.ttf", 10, true, true, false, 0.3f, 72);
    gameplay = GameplayScreen(LevelData(firstLevel));
    GameplayScreen::prepareFonts();
    PauseScreen::prepareFont();
    PlayerPauseScreen::prepareFonts();
}

void MenuScreen::loadContent() {
    // The stack was cleared before the menu came back, so the level played
    // is off it and unloaded.
    if (levelPlayed) {
        gameplay = GameplayScreen(LevelData(firstLevel));
        levelPlayed = false;
    }
    background = GameTexture(0, 0, "Textures//skybg2.png");
    menuX = 648;
    // Four entries between the title's snowflake and the key line.
    menuY = 330;
    selectSound = GameSound("Audio//menu-select.mp3", false);
    navSound = GameSound("Audio//menu-nav.mp3", false);
    // Whatever the pointer did before the menu came is not meant for it.
    pointer.forget();
    levelContentReady = false;
    smallFont.loadFont("Fonts//frabk.ttf", smallFontSize, true, true, false, 0.3f, 72);
    soundOffSign.make(smallFont, "Sound off");
    // Read again each time the menu comes back, after a level may have set it.
    const std::optional<int> best = bestScores.best(gameplay.levelData.title);
    bestLine = best ? "Best: " + std::to_string(*best) : "";
}

void MenuScreen::update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    GameScreen::update(frame, otherScreenHasFocus, coveredByOtherScreen);
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].update(*this, isActive() && static_cast<int>(i) == selectedEntry, frame);
    ofSoundUpdate();
    // While the player looks at the menu, what a level needs gets ready.
    if (isActive() && !levelContentReady) levelContentReady = LevelWorld::prepareContent();
}

void MenuScreen::handleInput(InputState& input) {
    if (entries.empty()) return;
    // Looked at every frame, so what the keys answered is not news later.
    const MenuPointer::News news = pointer.look(input);
    const int last = static_cast<int>(entries.size()) - 1;
    const int pressed = news.pressed ? entryAt(news.pressX, news.pressY) : -1;
    const int hovered = news.moved ? entryAt(news.moveX, news.moveY) : -1;
    if (input.isMenuUp()) {
        navSound.play();
        selectedEntry = selectedEntry > 0 ? selectedEntry - 1 : last;
    } else if (input.isMenuDown()) {
        navSound.play();
        selectedEntry = selectedEntry < last ? selectedEntry + 1 : 0;
    } else if (input.isMenuSelect()) {
        selectSound.play();
        // An action may end the process; nothing of the menu runs after it.
        if (selectedEntry >= 0 && selectedEntry <= last) entries[selectedEntry].action(*this);
    } else if (pressed >= 0) {
        selectedEntry = pressed;
        selectSound.play();
        entries[pressed].action(*this);
    } else if (hovered >= 0 && hovered != selectedEntry) {
        navSound.play();
        selectedEntry = hovered;
    }
}

double MenuScreen::columnX() const {
    const double t = static_cast<double>(transitionPosition) * transitionPosition;
    return state == TransitionOn ? menuX - t * slideDistance : menuX;
}

double MenuScreen::entryY(int index) const {
    double y = menuY;
    for (int i = 0; i < index && i < static_cast<int>(entries.size()); ++i) y += entries[i].height() * 1.2;
    return y;
}

int MenuScreen::entryAt(int x, int y) const {
    const double left = columnX();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const MenuEntry& entry = entries[i];
        // The baseline sits low in the row: most of a label is above it.
        const double top = entryY(i) - entry.height() * 0.9;
        const double bottom = top + entry.height() * 1.2;
        const double right = left + entry.font.stringWidth(entry.text);
        if (x >= left - rowReach && x < right + rowReach && y >= top && y < bottom) return i;
    }
    return -1;
}

void MenuScreen::draw(int frame) {
    const double x = columnX();
    double y = menuY;
    background.draw();
    const double t = static_cast<double>(transitionPosition) * transitionPosition;
    // The selected entry is drawn last, on top, swaying around the column.
    const bool sway = isActive() && !entries.empty();
    int selectedY = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (sway && static_cast<int>(i) == selectedEntry)
            selectedY = static_cast<int>(y);
        else
            entries[i].draw(*this, static_cast<int>(x), static_cast<int>(y), frame);
        y += entries[i].height() * 1.2;
    }
    if (sway && selectedEntry >= 0 && selectedEntry < static_cast<int>(entries.size())) {
        const int swayX = static_cast<int>(x + (std::sin(frame / swayFrames) - 0.5) * swayPixels);
        entries[selectedEntry].draw(*this, swayX, selectedY, frame);
    }
    titleFont.drawString(title, 480, static_cast<float>(static_cast<int>(80 - t * 100)));
    drawSmallPrint();
    if (transitionPosition > 0) manager->drawFade(255 - transitionAlpha());
}

void MenuScreen::drawSmallPrint() {
    if (showKeyHelp) {
        ofSetColor(keyHelpColour);
        smallFont.drawString(keyHelp, 480 - smallFont.stringWidth(keyHelp) / 2, keyHelpY);
        if (ofSoundGetMuted()) soundOffSign.draw(smallFont, signRight - soundOffSign.width(), signTop);
    }
    if (bestLine.empty()) return;
    ofSetColor(bestColour);
    smallFont.drawString(bestLine, bestX, bestY);
}

}  // namespace Brinmoor
