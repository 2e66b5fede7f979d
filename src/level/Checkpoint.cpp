/*
 * Sets the inherited fields in the constructor body, since an initializer list can name only a
 * class's own members and bases.
 */
#include "level/Checkpoint.h"

namespace Brinmoor {

Checkpoint::Checkpoint(ObjectKind kind, const IntPair& position, const IntPair& size, float rotation,
                       bool isRestorePoint)
    : isRestorePoint(isRestorePoint) {
    this->kind = kind;
    this->position = position;
    this->size = size;
    this->rotation = rotation;
}

}  // namespace Brinmoor
