#pragma once

#include <type_traits>

#include "level/IntPair.h"

namespace Brinmoor {

// A placed thing from the level file: a kind, a rectangle in level pixels, a
// rotation and an opacity. Objects are held by value in the level's lists and
// are never deleted through a base pointer, so there is no virtual destructor;
// the three kinds of object are final for the same reason.
class GameObject {
public:
    GameObject();

    // Adds (dx, dy) to the position; the sums saturate at the int range.
    virtual void moveBy(int dx, int dy);
    // Multiplies width and height, rounding half away from zero. Results
    // beyond the int range saturate; a factor that is not a number gives 0.
    virtual void scale(double factor);
    // Adds degrees, then wraps once: above 360 takes off 360, below -360 adds
    // 360. Exactly +-360 stays, and a sum beyond +-720 is only brought back once.
    virtual void rotate(float degrees);
    virtual IntPair& getPosition();
    virtual IntPair& getSize();
    virtual int getWidth() const;
    virtual int getHeight() const;
    virtual int getAlpha() const;
    virtual void setPosition(const IntPair& pair);
    virtual void setSize(const IntPair& pair);
    // Stored as given; a sprite made from the object clamps it to 0..255.
    virtual void setAlpha(int value);
    virtual void setWidth(int value);
    virtual void setHeight(int value);

    const IntPair& getPosition() const { return position; }
    const IntPair& getSize() const { return size; }

    // x with y and width with height share their storage with an IntPair, so
    // getPosition and getSize can hand out the pair itself. Both views are
    // standard-layout with the same two ints, so either may be read.
    union {
        IntPair position;
        struct {
            int x;
            int y;
        };
    };
    union {
        IntPair size;
        struct {
            int width;
            int height;
        };
    };
    float rotation = 0.0f;
    int alpha = 255;
    // The loader's kind number for the object's list; -1 until one is given.
    int kind = -1;
};

// The pair views above rely on IntPair being two ints laid out like x, y.
static_assert(sizeof(IntPair) == 2 * sizeof(int), "IntPair must be two ints");
static_assert(std::is_standard_layout<IntPair>::value, "IntPair must be standard-layout");

}  // namespace Brinmoor
