#pragma once

#include <string>
#include <vector>

#include "core/GameTexture.h"
#include "core/InputScript.h"

namespace Brinmoor {

// The best run's snowflake, drawn translucent where that run was at the same
// frame of play (frames under a pause or a hint do not count, as the level
// stands still through them). It is a picture and a path and nothing more:
// no sprite, no body, no collider, no sound, no random number, so nothing in
// the level can meet it, hear it or be moved by it.
class Ghost {
public:
    static constexpr int alpha = 130;
    // A cold tint, so it never passes for the player's own snowflake.
    static constexpr int red = 170;
    static constexpr int green = 215;
    static constexpr int blue = 255;
    // The world best's ghost (raced from a leaderboard) is warm instead, so
    // the two ghosts never pass for each other either.
    struct Tint {
        int red, green, blue;
    };
    static constexpr Tint ownTint{red, green, blue};
    static constexpr Tint worldTint{255, 172, 80};

    // Takes the path of `run` when it was recorded on the level file whose
    // digest is `digest`; else no ghost, with the reason in `why`.
    bool load(const Script& run, const std::string& digest, std::string& why);
    // The picture drawn along the path, at the snowflake's size: a copy of
    // the snowflake's, sharing its pixels but with a tint of its own.
    void setPicture(const GameTexture& snowflake, int width, int height, Tint tint = ownTint);
    void clear();
    bool hasPath() const { return !path.empty(); }

    // Where the ghost is at the given frame of play (from 1); false before
    // the first and after the last.
    bool positionAt(int playFrame, int& x, int& y) const;
    // Draws it at that frame of play, shifted by the camera's offset.
    void draw(int playFrame, int offsetX, int offsetY);

    std::vector<PathPoint> path;
    GameTexture picture;
    int width = 0;
    int height = 0;
};

}  // namespace Brinmoor
