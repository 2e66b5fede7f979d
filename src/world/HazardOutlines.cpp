#include "world/HazardOutlines.h"

#include "core/TextureCache.h"
#include "platform/ofPixels.h"
#include "sprites/CollectSprite.h"
#include "sprites/FireSprite.h"
#include "sprites/GameSprite.h"
#include "sprites/SmokeSprite.h"

namespace Brinmoor {

namespace {
// Rings as the score's: every offset within the radius. The outer one is
// white, the inner dark, so one of them stands out on snow and on sky.
constexpr int outerRing = 4;
constexpr int innerRing = 2;
constexpr int shapeAlpha = 128;

void drawRing(GameTexture& t, const GameSprite& sprite, int x, int y, int radius, int level) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= radius * radius)
                t.draw(x + dx, y + dy, sprite.width, sprite.height, 255, level, level, level);
}
}  // namespace

bool HazardOutlines::isOutlined(const GameSprite& sprite) {
    return dynamic_cast<const FireSprite*>(&sprite) != nullptr ||
           dynamic_cast<const SmokeSprite*>(&sprite) != nullptr ||
           dynamic_cast<const CollectSprite*>(&sprite) != nullptr;
}

void HazardOutlines::prepare(const GameSprite& sprite) {
    const std::string* name = sprite.currentFrameName();
    if (name == nullptr || silhouettes.count(*name) != 0 || !TextureCache::contains(*name)) return;
    const ofPixels* pixels = TextureCache::getTexture(*name).getPixelsPtr();
    if (pixels == nullptr) return;
    ofPixels white = *pixels;
    for (int y = 0; y < white.getHeight(); ++y) {
        for (int x = 0; x < white.getWidth(); ++x) {
            // The shape without its soft glow: a glow's faint edge would ring
            // a star in a disc.
            ofColor c = white.getColor(x, y);
            c.a = c.a >= shapeAlpha ? 255 : 0;
            c.r = c.g = c.b = 255;
            white.setColor(x, y, c);
        }
    }
    silhouettes.emplace(*name, GameTexture(std::move(white), *name + " outline"));
}

void HazardOutlines::draw(const GameSprite& sprite, int offsetX, int offsetY) {
    const std::string* name = sprite.currentFrameName();
    if (name == nullptr) return;
    const auto found = silhouettes.find(*name);
    if (found == silhouettes.end() || sprite.width == 0 || sprite.height == 0) return;
    const int x = sprite.x + offsetX;
    const int y = sprite.y + offsetY;
    drawRing(found->second, sprite, x, y, outerRing, 255);
    drawRing(found->second, sprite, x, y, innerRing, 0);
}

}  // namespace Brinmoor
