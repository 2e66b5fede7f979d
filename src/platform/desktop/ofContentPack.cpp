/*
 * Answers every content request with Ready at once, ignoring the argument.
 */
#include "platform/ofContentPack.h"

ofContentState ofRequestContent(const std::string&) {
    return ofContentState::Ready;
}
