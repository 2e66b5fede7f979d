#include "screens/LevelCompleteScreen.h"

#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

const char* const LevelCompleteScreen::picture = "levelcomplete.png";

namespace {
constexpr int windowWidth = 960;
constexpr int windowHeight = 640;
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

void LevelCompleteScreen::draw(int) {
    TextureCache::getTexture(veil).draw(0, 0);
    TextureCache::getTexture(picture).draw(0, 0, windowWidth, windowHeight);
}

}  // namespace Brinmoor
