#pragma once

// Helpers shared by the tests: a temporary data folder that the kit's content
// paths point at, and small fixture files written into it.

#include <string>

#include "platform/ofPixels.h"

namespace testdata {

// Creates a fresh temporary folder, points the kit's data root at it and
// removes it again when the object goes away.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return root; }
    // Absolute path of a file inside the folder; creates parent folders.
    std::string file(const std::string& relative) const;
    void writeText(const std::string& relative, const std::string& text) const;
    void writePng(const std::string& relative, const ofPixels& pixels) const;

private:
    std::string root;
};

// A picture of one colour.
ofPixels solid(int width, int height, const ofColor& color);

}  // namespace testdata
