/*
 * Gives obstacles a type of their own, with no data beyond GameObject's.
 */
#pragma once

#include "level/GameObject.h"
#include "level/IntPair.h"

namespace Brinmoor {

class Obstacle final : public GameObject {
public:
    Obstacle(ObjectKind kind, const IntPair& position, const IntPair& size, float rotation);
};

}  // namespace Brinmoor
