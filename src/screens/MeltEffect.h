#pragma once

#include <string>

namespace Brinmoor {

// What the player sees of a melt, drawn over the level and nothing more:
// where the snowflake melted, its picture fades, shrinks and sinks into a
// puddle that drips and dries up; then, at its start, the snowflake fades
// back in inside a ring of sparkles. The game has moved the snowflake (and
// the camera after it) back in the very frame it melted, so the picture
// keeps the view where the melt was for those frames, then cuts to the
// start. Nothing here is read by play, so a run and its trace are the same
// with or without it.
class MeltEffect {
public:
    // Frames (of play) the melt shows where it happened, the view held there.
    static constexpr int meltFrames = 45;
    // Frames the snowflake stays away from its start, then fades back in.
    static constexpr int awayFrames = meltFrames;
    static constexpr int comeBackFrames = 30;
    static constexpr int dropCount = 7;

    // A melt of a `width` by `height` snowflake whose picture's top left was
    // at (x, y), level pixels, seen with the view's top left at (viewX,
    // viewY); `picture` names the melting snowflake's picture.
    void start(int x, int y, int width, int height, const std::string& picture, int viewX, int viewY);
    // One frame of play.
    void update();
    bool isShowing() const { return age >= 0 && age < lastFrame; }
    // Whether the picture shows the melt's place rather than the camera's.
    bool holdsView() const { return isShowing() && age < meltFrames; }
    // The opacity, out of 255, to draw the snowflake with now.
    int snowflakeAlpha() const;
    // The melt where it happened; the offsets take level pixels to the view.
    void draw(int offsetX, int offsetY) const;
    // The sparkles around the snowflake coming back, its picture's top left
    // at (x, y) in the view.
    void drawComeBack(int x, int y) const;

    // Frames since the melt, or -1 before any.
    int age = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int viewX = 0;
    int viewY = 0;
    std::string picture;

private:
    static constexpr int lastFrame =
        meltFrames > awayFrames + comeBackFrames ? meltFrames : awayFrames + comeBackFrames;
    void drawFadingPicture(int offsetX, int offsetY) const;
    void drawPuddle(int offsetX, int offsetY) const;
    void drawDrops(int offsetX, int offsetY) const;
};

}  // namespace Brinmoor
