#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "physics/Collider.h"

namespace Brinmoor {

// Half away from zero: 10.5 -> 11, -10.5 -> -11, -0.2 -> 0. Not-a-number
// gives 0 and values beyond the int range saturate, where a plain
// conversion would be undefined.
int roundHalfAway(double v);

// Base of everything drawn in a level and of the pictures overlays show: a
// rectangle in level pixels with frame names from the TextureCache, a frame
// animation on the caller's clock, an optional body it follows, and as a
// collider a box in the collision broad phase whose shape is the frame shown.
// Containers hold sprites by value and fill them by copy-assignment, which
// copies the data but keeps the target's own kind. The pictures are shared
// through the cache; what a play changes of them (the tint) is the sprite's.
// A sprite is unnumbered (id -1) until the level that holds it numbers it.
class GameSprite : public Collider {
public:
    // The assignment that always follows gives it its data.
    GameSprite();
    GameSprite(int x, int y, int width, int height, int frameCount);
    GameSprite(const GameSprite& other);
    GameSprite& operator=(const GameSprite& other);
    ~GameSprite() override = default;

    // A copy of the same kind: a level copies its sprites this way.
    virtual std::unique_ptr<GameSprite> clone() const { return std::make_unique<GameSprite>(*this); }
    // The kind's stable name, which traces record: the level file's TYPE for
    // what a level file places ("star", "northpole2"), a plain word for the
    // rest ("border", "ground"). Renaming a class never changes it.
    virtual const char* kindName() const { return "sprite"; }
    virtual void update(int now);
    virtual void draw(int offsetX, int offsetY);
    virtual void setAlpha(int value);
    virtual void onContact(Vector& normal, GameSprite* other);
    // The picture of the frame shown now, or null when there is none.
    const ofTexture* shape() const override;

    // Shifts the sprite's tint and alpha, each clamped to 0..255. Every
    // frame is drawn with the tint; the shared pictures stay as they are.
    void tint(int dRed, int dGreen, int dBlue, int dAlpha);

    // x, y from the body's position, then the box from x, y, width, height.
    void followBody();
    // Lower and upper x and y endpoints from the sprite's rectangle.
    void writeBox();
    // The name of the frame shown now, or null when `frames` has no entry.
    const std::string* currentFrameName() const;

    // The collider's boxMin and boxMax: the collision system points them into
    // its proxy when the sprite is registered; before that they designate the
    // sprite's own record, so writing the box is always safe. A width or
    // height of 0 draws the texture at its own rectangle.
    int frame = 0;
    int alpha = 255;
    int red = 255;
    int green = 255;
    int blue = 255;
    int frameCount = 0;
    int frameTimer = 0;
    int lastTime = 0;
    int frameDuration = 10;
    int startX = 0;
    int startY = 0;
    double friction = 0.9;     // share of the tangential motion a bouncing snowflake loses
    double restitution = 0.6;  // factor on the snowflake's speed along the contact normal
    // Moves the snowflake's start when touched (an ice cube). The splits look
    // for these among the obstacles every frame, where a cast of each would
    // cost a tenth of the frame.
    bool isCheckpoint = false;
    std::vector<std::string> frames;

private:
    // Until registration: z spans [0, 1] as in the collision system.
    struct OwnBox {
        Endpoint lower[3] = {{nullptr, 0, 0}, {nullptr, 0, 0}, {nullptr, 0, 0}};
        Endpoint upper[3] = {{nullptr, 1, 0}, {nullptr, 1, 0}, {nullptr, 1, 1}};
    };

    void linkOwnBox();
    bool linksOwnBox() const { return boxMin == ownBox.lower; }

    OwnBox ownBox;
};

}  // namespace Brinmoor
