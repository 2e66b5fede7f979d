#pragma once

#include <string>

namespace Brinmoor {

// What the player sees of a melt, drawn over the level and nothing more:
// where the snowflake melted, its picture fades, shrinks and sinks into a
// puddle that drips and dries up; at its start, the snowflake stays away a
// moment, then fades back in inside a ring of sparkles. The game has moved
// the snowflake back in the very frame it melted, and nothing here is read
// by play, so a run and its trace are the same with or without it.
class MeltEffect {
public:
    // Frames (of play) the melt shows where it happened.
    static constexpr int meltFrames = 60;
    // Frames the snowflake stays away from its start, then fades back in.
    static constexpr int awayFrames = 18;
    static constexpr int comeBackFrames = 30;
    static constexpr int dropCount = 7;

    // A melt of a `width` by `height` snowflake whose picture's top left was
    // at (x, y), level pixels; `picture` names the melting snowflake's picture.
    void start(int x, int y, int width, int height, const std::string& picture);
    // One frame of play.
    void update();
    bool isShowing() const { return age >= 0 && age < lastFrame; }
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
    std::string picture;

private:
    static constexpr int lastFrame =
        meltFrames > awayFrames + comeBackFrames ? meltFrames : awayFrames + comeBackFrames;
    void drawFadingPicture(int offsetX, int offsetY) const;
    void drawPuddle(int offsetX, int offsetY) const;
    void drawDrops(int offsetX, int offsetY) const;
};

}  // namespace Brinmoor
