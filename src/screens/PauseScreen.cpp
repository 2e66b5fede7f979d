#include "screens/PauseScreen.h"

#include <utility>

#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "platform/ofGraphics.h"
#include "platform/ofImage.h"
#include "world/LevelWorld.h"

namespace Brinmoor {

const char* const PauseScreen::veil = "fade_overlay.png";

namespace {
// mousePosition answers (0, 0, 0) while no button is held.
bool isHeld(const Vector& position) {
    return position.x != 0 || position.y != 0 || position.z != 0;
}
}  // namespace

PauseScreen::PauseScreen(std::string message, const GameSprite& sprite)
    : message(std::move(message)), sprite(sprite) {}

namespace {
// The veil stays in the cache from the first overlay on: decoding and
// uploading a window-sized picture again for every hint cost the frame each
// one opened in. A veil that failed to load is tried again.
bool veilIsResident() {
    return TextureCache::contains(PauseScreen::veil) &&
           TextureCache::getTexture(PauseScreen::veil).isAllocated();
}
}  // namespace

namespace {
void loadMessageFont(ofTrueTypeFont& font) {
    font.loadFont("Fonts/verdana.ttf", 30, true, true, false, 0.3f, 72);
}
}  // namespace

void PauseScreen::prepareContent() {
    if (!veilIsResident()) ofPrefetchImages({TextureCache::getBasePath() + veil});
    prepareFont();
}

void PauseScreen::prepareFont() {
    ofTrueTypeFont font;
    loadMessageFont(font);
}

bool PauseScreen::prepareVeil() {
    if (veilIsResident()) return TextureCache::getTexture(veil).prepareRows(LevelWorld::uploadRowsPerFrame);
    const ofPrefetchState state = TextureCache::prepareTexture(TextureCache::getBasePath() + veil);
    if (state == ofPrefetchState::waiting) return false;
    if (state != ofPrefetchState::taken) return true;
    // Taken from the prepared pictures, as the overlay's own load would.
    TextureCache::loadTexture(veil);
    TextureCache::getTexture(veil).alpha = veilAlpha;
    return false;
}

void PauseScreen::loadContent() {
    if (!veilIsResident()) {
        TextureCache::loadTexture(veil);
        TextureCache::getTexture(veil).alpha = veilAlpha;
    }
    if (!message.empty()) loadMessageFont(font);
}

// No base transition here: staying in TransitionOn keeps the input and
// covers the game below for as long as the overlay is up.
void PauseScreen::update(int frame, bool, bool) {
    sprite.update(frame / 3);
}

// The press is only looked at, not taken: it stays pending, so the screen
// below still gets the click that closed the overlay.
void PauseScreen::handleInput(InputState& input) {
    if (!isHeld(input.mousePosition(Vector(0, 0, 0)))) return;
    if (manager != nullptr) manager->removeScreen(*this);
}

void PauseScreen::draw(int) {
    TextureCache::getTexture(veil).draw(0, 0);
    ofSetColor(255, 255, 255, 255);
    sprite.draw(0, 0);
    font.drawString(message, 200, 300);
}

}  // namespace Brinmoor
