#pragma once

namespace Brinmoor {

// The game's version, as --version and a recorded run give it ("1.0.0").
const char* gameVersion();

}  // namespace Brinmoor
