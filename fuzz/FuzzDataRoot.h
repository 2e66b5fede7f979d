#pragma once

// The data folder a fuzz target writes its inputs into: every input becomes
// a file the kit reads as the game would. Memory-backed storage keeps that
// cheap; the folder goes when the fuzzer exits.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ofUtils.h"

namespace fuzzdata {

inline std::string& root() {
    static std::string folder;
    return folder;
}

inline void removeRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(root(), ignored);
}

// Creates the folder (named after `tag`) and points the kit's data root at it.
inline const std::string& makeRoot(const std::string& tag) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    std::error_code error;
    if (tmp == nullptr && std::filesystem::is_directory("/dev/shm", error)) folder = "/dev/shm";
    std::string pattern = folder + "/brinmoor-fuzz-" + tag + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root() = pattern;
    std::atexit(removeRoot);
    ofSetDataPathRoot(root());
    return root();
}

}  // namespace fuzzdata
