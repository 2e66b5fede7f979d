/*
 * Makes a temporary directory, points the global data path root at it, and undoes both in the
 * destructor. As the root is global, nested folders must end in reverse order, as locals do.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ofUtils.h"

// A fresh data folder for one test: files are written into it and content
// paths point at it until the test ends.
class TempDataFolder {
public:
    TempDataFolder() : previousRoot(ofGetDataPathRoot()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brinmoor-XXXXXX";
        // mkdtemp replaces the X letters in pattern itself; if it fails, root is empty and nothing
        // is removed later.
        root = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        ofSetDataPathRoot(root);
    }
    ~TempDataFolder() {
        ofSetDataPathRoot(previousRoot);
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // Makes missing parent folders and replaces an existing file.
    void write(const std::string& relativePath, const std::string& content) const {
        const std::filesystem::path path = std::filesystem::path(root) / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    std::string root;

private:
    std::string previousRoot;
};
