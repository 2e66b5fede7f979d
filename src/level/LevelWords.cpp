/*
 * Looks up level titles and hints in separate translation contexts, so equal words can differ.
 */
#include "level/LevelWords.h"

#include "core/Translations.h"

namespace Brinmoor {

const char* shownTitle(const std::string& title) {
    return C_("level title", title.c_str());
}

const char* shownHint(const std::string& text) {
    return C_("level hint", text.c_str());
}

}  // namespace Brinmoor
