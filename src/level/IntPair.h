#pragma once

namespace Brinmoor {

// Two signed 32-bit values, read and written together (a position or a size).
struct IntPair {
    int first = 0;
    int second = 0;
};

}  // namespace Brinmoor
