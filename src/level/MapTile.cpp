#include "level/MapTile.h"

#include <iostream>

#include "core/TextureCache.h"
#include "physics/CollisionSystem.h"
#include "platform/ofGraphics.h"
#include "platform/ofImage.h"

namespace Brinmoor {

const char* const MapTile::loadError =
    "An error occured while loading image objects from the background and foreground files (MapTile:draw)";

namespace {

// The cache names pictures relative to its base folder of textures; tile
// pictures live beside the level, one folder up.
std::string cacheName(const std::string& file) {
    return "..//" + file;
}

// The cache entry TextureCache::loadTexture would make for `name`, built
// from a picture that is already decoded so the file is not read twice.
GameTexture cacheEntry(const ofImage& image, const std::string& name) {
    GameTexture entry;
    entry.loadData(image.getPixelsRef(), TextureCache::getBasePath() + name);
    entry.width = static_cast<int>(image.getWidth());
    entry.height = static_cast<int>(image.getHeight());
    entry.alpha = entry.red = entry.green = entry.blue = 255;
    return entry;
}

}  // namespace

MapTile::MapTile(int px, int py, int w, int h, const std::string& backgroundPath,
                 const std::string& foregroundPath)
    : foregroundFile(foregroundPath), backgroundFile(backgroundPath), x(px), y(py), width(w), height(h) {}

MapTile::~MapTile() {
    if (!loaded) return;
    texture.clear();
    foreground.unloadFrames();
    loaded = false;
}

bool MapTile::load(CollisionSystem& collisions) {
    if (loaded) return false;
    // A tile whose background is missing comes back here on every draw. Its
    // foreground is read and registered on the first attempt only: the
    // collision table has room for a limited number of sprites, and a new
    // sprite would also take a new number each time.
    const bool foregroundTried = !hasForeground || !foreground.frames.empty();
    if (!foregroundTried) {
        ofImage picture;
        if (picture.loadImage(foregroundFile)) {
            foreground = GameSprite(x, y, width, height, 1);
            const std::string name = cacheName(foregroundFile);
            TextureCache::getTexture(name) = cacheEntry(picture, name);
            foreground.frames.push_back(name);
            if (collisionSystem == nullptr) collisionSystem = &collisions;
            collisions.addSprite(&foreground);
        } else {
            hasForeground = false;
        }
    }
    ofImage background;
    if (!background.loadImage(backgroundFile)) return false;
    texture = background.getTextureReference();
    loaded = true;
    return true;
}

void MapTile::draw(int offsetX, int offsetY, CollisionSystem& collisions) {
    if (!loaded && !load(collisions)) {
        std::cout << loadError << std::endl;
        return;
    }
    ofSetColor(255, 255, 255, alpha);
    // Summed as doubles: level coordinates near the int limits must not overflow.
    texture.draw(static_cast<float>(static_cast<double>(x) + offsetX),
                 static_cast<float>(static_cast<double>(y) + offsetY), static_cast<float>(width),
                 static_cast<float>(height));
    if (hasForeground) foreground.draw(offsetX, offsetY);
}

}  // namespace Brinmoor
