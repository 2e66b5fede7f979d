/*
 * Starts an object with zero position and size, through the pair views.
 */
#include "level/GameObject.h"

namespace Brinmoor {

GameObject::GameObject() : position{0, 0}, size{0, 0} {}

}  // namespace Brinmoor
