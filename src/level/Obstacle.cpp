/*
 * Fills in the fields an obstacle inherits from GameObject; alpha keeps its default.
 */
#include "level/Obstacle.h"

namespace Brinmoor {

Obstacle::Obstacle(ObjectKind kind, const IntPair& position, const IntPair& size, float rotation) {
    this->kind = kind;
    this->position = position;
    this->size = size;
    this->rotation = rotation;
}

}  // namespace Brinmoor
