/*
 * Fills in the fields a scenery object inherits from GameObject; alpha keeps its default of 255.
 */
#include "level/BackgroundObject.h"

namespace Brinmoor {

BackgroundObject::BackgroundObject(ObjectKind kind, const IntPair& position, const IntPair& size, float rotation) {
    this->kind = kind;
    this->position = position;
    this->size = size;
    this->rotation = rotation;
}

}  // namespace Brinmoor
