/*
 * Returns the version string the build defines, and refuses to compile without it.
 */
#include "core/GameVersion.h"

#ifndef BRINMOOR_VERSION
#error "the build gives BRINMOOR_VERSION, the project's one version"
#endif

namespace Brinmoor {

const char* gameVersion() {
    return BRINMOOR_VERSION;
}

}  // namespace Brinmoor
