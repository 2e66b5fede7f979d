#pragma once

#include <string>

namespace Brinmoor {

// What a placed object is, one value for each TYPE a level file may give
// (<TYPE>northpole2</TYPE>), named as the file spells it. Each of the file's
// lists admits some of them (LevelData); the same kind in two lists, a tree
// as an obstacle or as scenery, is the same value.
enum class ObjectKind {
    none = -1,  // an object no TYPE was read for
    smoke,
    fire,
    shovel,
    heater,
    snowtree,
    tree,
    star,
    icecube,
    northpole,
    northpole2,
    kid1c,
    kid2,
    kid3,
    kid4,
    cabin,
    fan,
};

// The TYPE that names `kind` in a level file ("" for none).
const char* typeName(ObjectKind kind);
// The kind a TYPE names, or none for text that names no kind.
ObjectKind kindNamed(const std::string& type);

}  // namespace Brinmoor
