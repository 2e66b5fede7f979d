/*
 * Resolves content paths against one process-wide data root, worked out at first use unless set
 * earlier, and reads files whole.
 */
#include "platform/ofUtils.h"

#include <cstdio>

namespace {
bool rootSet = false;
std::string dataRoot;
}  // namespace

std::string ofGetDataPathRoot() {
    if (!rootSet) {
        dataRoot = ofGetExecutableDir() + "data/";
        rootSet = true;
    }
    return dataRoot;
}

void ofSetDataPathRoot(const std::string& root) {
    dataRoot = root;
    // "assets" becomes "assets/", since ofToDataPath joins by plain concatenation; an empty root
    // stays empty, leaving paths relative to the working directory.
    if (!dataRoot.empty() && dataRoot.back() != '/') dataRoot += '/';
    rootSet = true;
}

std::string ofToDataPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return ofGetDataPathRoot() + path;
}

bool ofReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    unsigned char block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof(block), f)) > 0) bytes.insert(bytes.end(), block, block + got);
    // fread gives 0 at the end and on error alike; bytes read before a failure stay in `bytes`.
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}
