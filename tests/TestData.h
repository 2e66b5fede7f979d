#pragma once

// Helpers shared by the tests: a temporary data folder that the kit's content
// paths point at, and small fixture files written into it.

#include <string>

#include "platform/ofPixels.h"

namespace testdata {

// Creates a fresh temporary folder and points the kit's data root at it;
// when the object goes away the folder is removed and the previous root
// comes back, so tests do not depend on each other's order.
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
    std::string previousRoot;
};

// Writes a mono 16-bit wave file of a quiet tone lasting `seconds` at an
// absolute path (sound fixtures that play long enough to be caught playing).
void writeWav(const std::string& path, double seconds);

// A picture of one colour.
ofPixels solid(int width, int height, const ofColor& color);

}  // namespace testdata
