/*
 * Builds throwaway fixtures on disk: a temporary folder that serves as the data root while its
 * object lives, and small text, PNG and WAV files to fill it. The folder's own writers go through
 * file(), which makes parent folders first. writeWav() takes its path as given and makes no
 * folder, so pass it what file() returned.
 */
#include "TestData.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/ofImage.h"
#include "platform/ofUtils.h"

namespace fs = std::filesystem;

namespace testdata {

// The old root is saved before the body replaces it. mkdtemp() overwrites the X's in place, so it
// needs a writable string.
TempDataDir::TempDataDir() : previousRoot(ofGetDataPathRoot()) {
    std::string tmpl = (fs::temp_directory_path() / "brinmoor-test-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    root = tmpl + "/";
    ofSetDataPathRoot(root);
}

TempDataDir::~TempDataDir() {
    ofSetDataPathRoot(previousRoot);
    // With an error code, a failed removal does not throw out of the destructor.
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

void writeWav(const std::string& path, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> data(samples);
    // A sawtooth from -2500 to 2400 that repeats every 50 samples: 22050 / 50 = 441 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) data[i] = static_cast<std::int16_t>((i % 50) * 100 - 2500);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts the bytes after this field: one second gives 36 + 44100 = 44136.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    out.write(reinterpret_cast<const char*>(data.data()), samples * 2);
}

ofPixels solid(int width, int height, const ofColor& color) {
    ofPixels p;
    p.allocate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.setColor(x, y, color);
    return p;
}

}  // namespace testdata
