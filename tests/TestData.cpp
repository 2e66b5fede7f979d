#include "TestData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ofImage.h"
#include "platform/ofUtils.h"

namespace fs = std::filesystem;

namespace testdata {

TempDataDir::TempDataDir() {
    std::string tmpl = (fs::temp_directory_path() / "brinmoor-test-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    root = tmpl + "/";
    ofSetDataPathRoot(root);
}

TempDataDir::~TempDataDir() {
    std::error_code ec;
    fs::remove_all(root, ec);
}

std::string TempDataDir::file(const std::string& relative) const {
    const fs::path p = fs::path(root) / relative;
    fs::create_directories(p.parent_path());
    return p.string();
}

void TempDataDir::writeText(const std::string& relative, const std::string& text) const {
    std::ofstream(file(relative), std::ios::binary) << text;
}

void TempDataDir::writePng(const std::string& relative, const ofPixels& pixels) const {
    ofSavePngFile(file(relative), pixels);
}

ofPixels solid(int width, int height, const ofColor& color) {
    ofPixels p;
    p.allocate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.setColor(x, y, color);
    return p;
}

}  // namespace testdata
