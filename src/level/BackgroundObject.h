/*
 * A GameObject built in one call, except for opacity, which LevelData sets afterwards through
 * setAlpha.
 */
#pragma once

#include "level/GameObject.h"
#include "level/IntPair.h"

namespace Brinmoor {

class BackgroundObject final : public GameObject {
public:
    BackgroundObject(ObjectKind kind, const IntPair& position, const IntPair& size, float rotation);
};

}  // namespace Brinmoor
