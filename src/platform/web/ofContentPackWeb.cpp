#include <emscripten.h>

#include "platform/ofContentPack.h"

namespace {
// clang-format off
// web/packs.js keeps the packs' states: 0 ready, 1 fetching, 2 failed.
EM_JS(int, ofWebContentState, (const char* folder), {
    return Module.contentPackState(UTF8ToString(folder));
});
// clang-format on
}  // namespace

ofContentState ofRequestContent(const std::string& folder) {
    switch (ofWebContentState(folder.c_str())) {
        case 0: return ofContentState::Ready;
        case 1: return ofContentState::Loading;
        default: return ofContentState::Failed;
    }
}
