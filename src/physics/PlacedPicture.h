#pragma once

#include "platform/ofTexture.h"

namespace Brinmoor {

// A picture as the level shows it: a texture stretched over a rectangle in
// level pixels. Both narrow-phase searches take their two sprites in this form.
struct PlacedPicture {
    const ofTexture& texture;
    int x;
    int y;
    int width;
    int height;
};

// Alpha values from here to 255 count as solid when sprites touch.
constexpr int alphaThreshold = 200;

}  // namespace Brinmoor
