#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/ofTexture.h"
#include "sprites/GroundSprite.h"

namespace Brinmoor {

class CollisionSystem;

// One cell of a level's tile grid: a background picture drawn as it is, and
// an optional foreground picture that is also solid ground for the collision
// system. Pictures are read by load, which the level's update calls; drawing
// a tile that is not loaded shows nothing. A copy (a copied level's) shares
// the pictures, which are only read once loaded; the foreground's picture
// leaves the cache when the last tile holding it goes, in whichever game.
class MapTile {
public:
    MapTile(int x, int y, int width, int height, std::string backgroundFile, std::string foregroundFile);
    // The copy's foreground is still registered with the original's
    // collision system until the copied level relinks it.
    MapTile(const MapTile&) = default;
    MapTile& operator=(const MapTile&) = delete;
    ~MapTile() = default;

    // Reads both pictures and registers the foreground with `collisions`
    // (once per tile, however often a failing background makes it retry),
    // numbered `nextSpriteId`, which it then counts on. False when already
    // loaded or when the background cannot be read.
    bool load(CollisionSystem& collisions, int& nextSpriteId);
    // Draws the tile shifted by the offsets.
    void draw(int offsetX, int offsetY);

    static const char* const loadError;

    std::string foregroundFile;
    std::string backgroundFile;
    ofTexture texture;
    GroundSprite foreground;
    bool loaded = false;
    bool hasForeground = true;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int alpha = 255;
    CollisionSystem* collisionSystem = nullptr;  // not owned
    // The foreground is painted into `texture` when both pictures have the
    // same size: one picture per tile to draw instead of two halves the
    // pixels a frame fills. The foreground still collides as before.
    bool foregroundMerged = false;

private:
    // The tile's hold on its foreground's picture in the cache.
    std::shared_ptr<const void> foregroundPicture;
};

}  // namespace Brinmoor
