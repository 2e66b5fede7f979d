#pragma once

// A small level for tests that run the whole game: 2400 by 1200 in tiles of
// 600, with one of each kind of object near the start, written with plain
// pictures into a temporary data folder (and the real fonts).

#include "TestData.h"

namespace testdata {

void writeSmallLevel(const TempDataDir& data);

}  // namespace testdata
