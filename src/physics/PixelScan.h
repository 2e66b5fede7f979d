#pragma once

#include "physics/PlacedPicture.h"

namespace Brinmoor {

// The first pixel, column by column (smallest x, then smallest y), where both
// pictures are solid, found the slow and obvious way: read both pictures back,
// resize each to its drawn size with nearest-neighbour sampling and test pixel
// by pixel. It is the definition that the bit masks must reproduce, kept for
// the tests and benchmarks that hold the fast search to it. On success x, y
// receive the contact point in level pixels.
bool scanPixelContact(const PlacedPicture& a, const PlacedPicture& b, int& x, int& y);

}  // namespace Brinmoor
