#include "sprites/MessageSprites.h"

#include "core/InputPictures.h"
#include "core/TextureCache.h"

namespace Brinmoor {

MessageSprite::MessageSprite(int x, int y, int width, int height, const char* first, const char* second,
                             const char* third)
    : GameSprite(x, y, width, height, 3) {
    frames = {forPlayersInput(first), forPlayersInput(second), forPlayersInput(third)};
}

MessageSprite::MessageSprite(int x, int y, int width, int height, const std::string& picture)
    : GameSprite(x, y, width, height, 1) {
    frames = {forPlayersInput(picture)};
}

// In the texture's own colour and alpha, not the sprite's, and always at the
// same place on the screen.
void MessageSprite::draw(int, int) {
    const std::string* name = currentFrameName();
    if (name == nullptr) return;
    GameTexture& t = TextureCache::getTexture(*name);
    if (width != 0 && height != 0)
        t.draw(x, y, width, height);
    else
        t.draw();
}

}  // namespace Brinmoor
