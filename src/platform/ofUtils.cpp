#include "platform/ofUtils.h"

#include <unistd.h>

#include <climits>

namespace {
bool rootSet = false;
std::string dataRoot;
}  // namespace

std::string ofGetExecutableDir() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "./";
    std::string exe(buf, static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? "./" : exe.substr(0, slash + 1);
}

std::string ofGetDataPathRoot() {
    if (!rootSet) {
        dataRoot = ofGetExecutableDir() + "data/";
        rootSet = true;
    }
    return dataRoot;
}

void ofSetDataPathRoot(const std::string& root) {
    dataRoot = root;
    if (!dataRoot.empty() && dataRoot.back() != '/') dataRoot += '/';
    rootSet = true;
}

std::string ofToDataPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return ofGetDataPathRoot() + path;
}
