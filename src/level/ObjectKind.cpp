/*
 * Translates between kinds and TYPE words through one table, where a kind's numeric value is its
 * index, so both directions agree.
 */
#include "level/ObjectKind.h"

#include <iterator>

namespace Brinmoor {

namespace {

// In the order of the enumeration, from smoke on.
const char* const typeNames[] = {"smoke", "fire",    "shovel",    "heater",     "snowtree", "tree",
                                 "star",  "icecube", "northpole", "northpole2", "kid1c",    "kid2",
                                 "kid3",  "kid4",    "cabin",     "fan"};
// Values start at smoke = 0, so fan = 15 calls for 16 names. This checks the count, not the order.
static_assert(std::size(typeNames) == static_cast<std::size_t>(ObjectKind::fan) + 1, "a TYPE for every kind");

}  // namespace

const char* typeName(ObjectKind kind) {
    // Signed, so that none (-1) fails the lower bound.
    const auto i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(std::size(typeNames)) ? typeNames[i] : "";
}

ObjectKind kindNamed(const std::string& type) {
    for (std::size_t i = 0; i < std::size(typeNames); ++i)
        if (type == typeNames[i]) return static_cast<ObjectKind>(i);
    return ObjectKind::none;
}

}  // namespace Brinmoor
