/*
 * Paints solid rectangles and frames from one 2 by 2 white texture, which the constructor builds
 * in memory and each fill tints and stretches.
 */
#include "screens/RectFill.h"

#include "platform/ofGraphics.h"
#include "platform/ofPixels.h"

namespace Brinmoor {

RectFill::RectFill() {
    ofPixels pixels;
    pixels.allocate(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) pixels.setColor(x, y, ofColor(255, 255, 255, 255));
    white.loadData(std::move(pixels), "panel");
}

void RectFill::fill(float x, float y, float width, float height, const ofColor& colour) const {
    ofSetColor(colour);
    white.draw(x, y, width, height);
}

void RectFill::outline(float x, float y, float width, float height, float thickness,
                       const ofColor& colour) const {
    // The sides start below the top bar and stop above the bottom one, so a translucent colour
    // never doubles at the corners: height 54 with thickness 2 gives sides 50 tall.
    fill(x, y, width, thickness, colour);
    fill(x, y + height - thickness, width, thickness, colour);
    fill(x, y + thickness, thickness, height - 2 * thickness, colour);
    fill(x + width - thickness, y + thickness, thickness, height - 2 * thickness, colour);
}

}  // namespace Brinmoor
