#pragma once

#include <type_traits>

#include "level/IntPair.h"
#include "level/ObjectKind.h"

namespace Brinmoor {

// A placed thing from the level file: a kind, a rectangle in level pixels, a
// rotation and an opacity. Objects are held by value in the level's lists;
// the three lists' objects are final records of this one.
class GameObject {
public:
    GameObject();

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getAlpha() const { return alpha; }
    // Stored as given; a sprite made from the object clamps it to 0..255.
    void setAlpha(int value) { alpha = value; }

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
    // What the level file's TYPE made it; none until one is given.
    ObjectKind kind = ObjectKind::none;
};

// The pair views above rely on IntPair being two ints laid out like x, y.
static_assert(sizeof(IntPair) == 2 * sizeof(int), "IntPair must be two ints");
static_assert(std::is_standard_layout<IntPair>::value, "IntPair must be standard-layout");

}  // namespace Brinmoor
