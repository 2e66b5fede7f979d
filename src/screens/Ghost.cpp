/*
 * Replays a recorded path as a tinted picture: load fills the path or refuses the run, and draw
 * looks up the point for a play frame, painting nothing when there is none.
 */
#include "screens/Ghost.h"

namespace Brinmoor {

bool Ghost::load(const Script& run, const std::string& digest, std::string& why) {
    // Emptied before the checks, so a refused run leaves no path from an earlier load.
    path.clear();
    if (digest.empty() || run.digest != digest) {
        why = "the level file changed since the best run was recorded";
        return false;
    }
    if (run.path.empty()) {
        why = "the best run holds no path";
        return false;
    }
    path = run.path;
    return true;
}

void Ghost::setPicture(const GameTexture& snowflake, int w, int h, Tint tint) {
    picture = snowflake;
    picture.red = tint.red;
    picture.green = tint.green;
    picture.blue = tint.blue;
    width = w;
    height = h;
}

void Ghost::clear() {
    *this = Ghost();
}

bool Ghost::positionAt(int playFrame, int& x, int& y) const {
    if (playFrame < 1 || playFrame > static_cast<int>(path.size())) return false;
    // Frames count from 1: frame 1 reads path[0].
    const PathPoint& p = path[static_cast<std::size_t>(playFrame - 1)];
    x = p.x;
    y = p.y;
    return true;
}

void Ghost::draw(int playFrame, int offsetX, int offsetY) {
    int x = 0;
    int y = 0;
    if (!positionAt(playFrame, x, y)) return;
    picture.draw(x + offsetX, y + offsetY, width, height, alpha);
}

}  // namespace Brinmoor
