#pragma once

#include "level/GameObject.h"
#include "level/IntPair.h"

namespace Brinmoor {

class Checkpoint final : public GameObject {
public:
    Checkpoint(ObjectKind kind, const IntPair& position, const IntPair& size, float rotation, bool isRestorePoint);

    // Kept from the file; the respawn point really moves when the snowflake
    // touches an ice cube, whatever this says.
    bool isRestorePoint = false;
};

}  // namespace Brinmoor
