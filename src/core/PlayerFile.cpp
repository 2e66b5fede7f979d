#include "core/PlayerFile.h"

#include "platform/ofPlayerStorage.h"

namespace Brinmoor {

std::string replacePlayerFile(const std::string& folder, const std::string& path, const std::string& text) {
    std::string failure = ofReplaceFile(folder, path, text);
    if (failure.empty()) ofPlayerFileSaved();
    return failure;
}

}  // namespace Brinmoor
