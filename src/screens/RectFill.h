#pragma once

#include "platform/ofColor.h"
#include "platform/ofTexture.h"

namespace Brinmoor {

// Flat rectangles in any colour, for the panels and highlights of the
// screens: one small white picture, tinted and stretched as it is drawn.
class RectFill {
public:
    RectFill();

    void fill(float x, float y, float width, float height, const ofColor& colour) const;
    // A frame `thickness` pixels deep inside the rectangle.
    void outline(float x, float y, float width, float height, float thickness, const ofColor& colour) const;

private:
    ofTexture white;
};

}  // namespace Brinmoor
