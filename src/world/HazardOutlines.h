#pragma once

#include <map>
#include <string>

#include "core/GameTexture.h"

namespace Brinmoor {

class GameSprite;

// The high-contrast outlines that tell fire, smoke and stars apart by shape
// and edge rather than colour: each picture's own silhouette, drawn white
// a few pixels out and dark just inside that, under the sprite. A white
// silhouette cannot be had by tinting, so one is made per picture, once.
class HazardOutlines {
public:
    static bool isOutlined(const GameSprite& sprite);
    // Makes the silhouette of the sprite's frame shown now, if not yet made.
    void prepare(const GameSprite& sprite);
    // The outline of the sprite's frame shown now; nothing before prepare.
    void draw(const GameSprite& sprite, int offsetX, int offsetY);

private:
    std::map<std::string, GameTexture> silhouettes;
};

}  // namespace Brinmoor
