#include "screens/LevelCompleteScreen.h"

#include <string>

#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "platform/ofGraphics.h"
#include "platform/ofPlayerStorage.h"
#include "screens/Game.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

const char* const LevelCompleteScreen::picture = "levelcomplete.png";

namespace {
constexpr int windowWidth = 960;
constexpr int windowHeight = 640;
// Below the picture's panel, where the level shows through its glow: light
// text on a dark shadow reads over a dark or a snowy part of the level.
constexpr float scoreLineY = 500;
constexpr float newBestLineY = 548;
constexpr float shadowOffset = 2;
const ofColor shadow(20, 24, 52, 255);
const ofColor scoreColour(230, 236, 255, 255);
const ofColor newBestColour(255, 214, 90, 255);

void drawCentred(const ofTrueTypeFont& font, const std::string& text, float y, const ofColor& colour) {
    const float x = static_cast<float>(windowWidth) / 2 - font.stringWidth(text) / 2;
    ofSetColor(shadow);
    font.drawString(text, x + shadowOffset, y + shadowOffset);
    ofSetColor(colour);
    font.drawString(text, x, y);
}
}  // namespace

LevelCompleteScreen::LevelCompleteScreen(const std::string& message) : PauseScreen(message, GameSprite()) {}

void LevelCompleteScreen::handleInput(InputState& input) {
    const Vector position = input.mousePosition(Vector(0, 0, 0));
    if (position.x == 0 && position.y == 0 && position.z == 0) return;
    if (game != nullptr)
        returnAfterLevel(*game);
    else if (manager != nullptr)
        manager->clearAll();
}

void LevelCompleteScreen::loadContent() {
    PauseScreen::loadContent();
    newBest = false;
    best.reset();
    if (game == nullptr) return;
    PlayerFiles& files = game->files;
    if (watching) {
        best = files.scores.best(levelName);
        return;
    }
    const std::string bestName = assisted ? levelName + assistedSuffix : levelName;
    newBest = files.scores.record(bestName, score);
    files.progress.markFinished(levelName);
    best = files.scores.best(bestName);
    keepRun(bestName);
}

// Every finished run is offered to the player (a download in the browser);
// the best is kept. A best reached before runs were kept has none: the first
// run to equal it stands for it.
void LevelCompleteScreen::keepRun(const std::string& bestName) {
    if (run.level.empty() || run.digest.empty() || levelName.empty()) return;
    ofOfferPlayerFile(bestName + "-" + std::to_string(score) + ".run", InputScript::format(run));
    const bool equalsBest = best && *best == score;
    BestRuns& runs = game->files.runs;
    if (newBest || (equalsBest && runs.best(bestName) == nullptr)) runs.keep(bestName, run);
}

void LevelCompleteScreen::draw(int) {
    TextureCache::getTexture(veil).draw(0, 0);
    TextureCache::getTexture(picture).draw(0, 0, windowWidth, windowHeight);
    if (!best) return;
    drawCentred(font,
                "Score: " + std::to_string(score) + "    Best: " + std::to_string(*best) +
                    (assisted ? "    (assisted)" : ""),
                scoreLineY, scoreColour);
    if (newBest) drawCentred(font, "New best!", newBestLineY, newBestColour);
}

}  // namespace Brinmoor
