#include "world/MapTile.h"

#include <iostream>
#include <utility>

#include "core/TextureCache.h"
#include "physics/CollisionSystem.h"
#include "physics/PixelMask.h"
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
GameTexture cacheEntry(ofImage& image, const std::string& name) {
    GameTexture entry;
    entry.width = static_cast<int>(image.getWidth());
    entry.height = static_cast<int>(image.getHeight());
    entry.loadData(image.takePixels(), TextureCache::getBasePath() + name);
    entry.alpha = entry.red = entry.green = entry.blue = 255;
    return entry;
}

// Paints `above` over `below` as drawing it on top with alpha blending
// would, pixel for pixel; both have the same size.
void paintOver(ofPixels& below, const ofPixels& above) {
    std::uint8_t* b = below.getData();
    const std::uint8_t* a = above.getData();
    for (std::size_t i = 0; i < below.size(); i += 4) {
        const unsigned alpha = a[i + 3];
        if (alpha == 0) continue;
        for (std::size_t c = 0; c < 3; ++c)
            b[i + c] = static_cast<std::uint8_t>((a[i + c] * alpha + b[i + c] * (255 - alpha) + 127) / 255);
        b[i + 3] = static_cast<std::uint8_t>(alpha + (b[i + 3] * (255 - alpha) + 127) / 255);
    }
}

}  // namespace

MapTile::MapTile(int px, int py, int w, int h, std::string backgroundPath, std::string foregroundPath)
    : foregroundFile(std::move(foregroundPath)),
      backgroundFile(std::move(backgroundPath)),
      x(px),
      y(py),
      width(w),
      height(h) {}

bool MapTile::load(CollisionSystem& collisions, int& nextSpriteId) {
    if (loaded) return false;
    // A tile whose background is missing comes back here on every draw. Its
    // foreground is read and registered on the first attempt only: the
    // collision table has room for a limited number of sprites, and a new
    // sprite would also take a new number each time.
    const bool foregroundTried = !hasForeground || !foreground.frames.empty();
    if (!foregroundTried) {
        ofImage picture;
        if (picture.loadImage(foregroundFile)) {
            foreground = GroundSprite(x, y, width, height);
            foreground.id = nextSpriteId++;
            const std::string name = cacheName(foregroundFile);
            TextureCache::getTexture(name) = cacheEntry(picture, name);
            foregroundPicture = TextureCache::hold(name);
            foreground.frames.push_back(name);
            if (collisionSystem == nullptr) collisionSystem = &collisions;
            collisions.addCollider(&foreground);
        } else {
            hasForeground = false;
        }
    }
    ofImage background;
    if (!background.loadImage(backgroundFile)) return false;
    ofPixels pixels = background.takePixels();
    const bool withForeground = hasForeground && !foreground.frames.empty();
    const ofPixels* above =
        withForeground ? TextureCache::getTexture(foreground.frames[0]).getPixelsPtr() : nullptr;
    if (above != nullptr && above->getWidth() == pixels.getWidth() &&
        above->getHeight() == pixels.getHeight()) {
        paintOver(pixels, *above);
        foregroundMerged = true;
        // Painted in, the foreground is never drawn on its own: its collision
        // mask is all that reads it from now on, a bit a pixel against four
        // bytes, and a level holds a megabyte of those bytes per tile.
        GameTexture& painted = TextureCache::getTexture(foreground.frames[0]);
        (void)PixelMask::of(painted, foreground.width, foreground.height);
        painted.releasePixels();
    }
    texture.loadData(std::move(pixels), backgroundFile);
    loaded = true;
    return true;
}

void MapTile::draw(int offsetX, int offsetY) {
    if (!loaded) return;
    ofSetColor(255, 255, 255, alpha);
    // Summed as doubles: level coordinates near the int limits must not overflow.
    texture.draw(static_cast<float>(static_cast<double>(x) + offsetX),
                 static_cast<float>(static_cast<double>(y) + offsetY), static_cast<float>(width),
                 static_cast<float>(height));
    if (hasForeground && !foregroundMerged) foreground.draw(offsetX, offsetY);
}

}  // namespace Brinmoor
