#include "platform/ofUtils.h"

// The page's files are found relative to the page.
std::string ofGetExecutableDir() {
    return "./";
}
