#include "screens/LevelCompleteScreen.h"

#include <string>

#include "core/BestScores.h"
#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "platform/ofGraphics.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

const char* const LevelCompleteScreen::picture = "levelcomplete.png";

namespace {
constexpr int windowWidth = 960;
constexpr int windowHeight = 640;
// Below the picture's panel, on its light glow, in the panel's navy; the
// news of a new best in the pole's red.
constexpr float scoreLineY = 500;
constexpr float newBestLineY = 548;
const ofColor navy(38, 48, 98, 255);
const ofColor poleRed(200, 30, 40, 255);

void drawCentred(const ofTrueTypeFont& font, const std::string& text, float y) {
    font.drawString(text, static_cast<float>(windowWidth) / 2 - font.stringWidth(text) / 2, y);
}
}  // namespace

LevelCompleteScreen::LevelCompleteScreen(const std::string& message) : PauseScreen(message, GameSprite()) {}

void LevelCompleteScreen::handleInput(InputState& input) {
    const Vector position = input.mousePosition(Vector(0, 0, 0));
    if (position.x == 0 && position.y == 0 && position.z == 0) return;
    ScreenManager* m = manager;
    if (m == nullptr) return;
    m->removeScreen(*this);
    m->clearAll();
    // This overlay belongs to the level the title menu rebuilds, so nothing
    // of it may be touched from here on.
    returnToTitleMenu(*m);
}

void LevelCompleteScreen::loadContent() {
    PauseScreen::loadContent();
    newBest = bestScores.record(levelName, score);
    best = bestScores.best(levelName);
}

void LevelCompleteScreen::draw(int) {
    TextureCache::getTexture(veil).draw(0, 0);
    TextureCache::getTexture(picture).draw(0, 0, windowWidth, windowHeight);
    if (!best) return;
    ofSetColor(navy);
    drawCentred(font, "Score: " + std::to_string(score) + "    Best: " + std::to_string(*best), scoreLineY);
    if (!newBest) return;
    ofSetColor(poleRed);
    drawCentred(font, "New best!", newBestLineY);
}

}  // namespace Brinmoor
