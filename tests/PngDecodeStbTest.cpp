// The browser decodes pictures with stb_image, the desktop with libpng. The
// collision masks come from the pixels, so both must see the same pixels in
// every picture the game ships, or a replay would play differently in the
// browser. And the browser's decoder, like the desktop's, must take any file
// without crashing.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/ofImage.h"
#include "platform/ofPngDecodeStb.h"

namespace {

std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> shippedPictures() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BRINMOOR_DATA_DIR))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            found.push_back(entry.path().string());
    return found;
}

bool samePixels(const ofPixels& a, const ofPixels& b) {
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() && a.size() == b.size() &&
           std::memcmp(a.getData(), b.getData(), a.size()) == 0;
}

}  // namespace

TEST(PngDecodeStbTest, EveryShippedPictureDecodesAsLibpngDecodesIt) {
    const std::vector<std::string> pictures = shippedPictures();
    ASSERT_GT(pictures.size(), 50u);
    for (const std::string& path : pictures) {
        ofPixels desktop;
        ASSERT_TRUE(ofLoadPngFile(path, desktop)) << path;
        const std::vector<unsigned char> file = readAll(path);
        ofPixels browser;
        ASSERT_TRUE(ofDecodePngStb(file.data(), file.size(), browser)) << path;
        EXPECT_TRUE(samePixels(desktop, browser)) << path;
    }
}

TEST(PngDecodeStbTest, DamagedFilesGiveAnEmptyPictureOrSomePictureButNeverACrash) {
    const std::vector<unsigned char> good = readAll(std::string(BRINMOOR_DATA_DIR) + "Textures/star.png");
    ASSERT_GT(good.size(), 100u);
    ofPixels out;
    EXPECT_FALSE(ofDecodePngStb(nullptr, 0, out));
    EXPECT_FALSE(ofDecodePngStb(good.data(), 0, out));
    EXPECT_FALSE(out.isAllocated());
    // Cut anywhere: the signature, the header, the middle of the data.
    for (std::size_t length : {1u, 8u, 16u, 33u, 60u, 200u}) {
        if (length >= good.size()) continue;
        EXPECT_FALSE(ofDecodePngStb(good.data(), length, out)) << length;
        EXPECT_FALSE(out.isAllocated()) << length;
    }
    // Bytes changed at random: stb_image does not check the checksums, so
    // some of these still decode; what matters is that each call returns.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::vector<unsigned char> bad = good;
        for (int n = 0; n < 4; ++n)
            bad[random() % bad.size()] ^= static_cast<unsigned char>(1 + random() % 255);
        if (ofDecodePngStb(bad.data(), bad.size(), out)) {
            EXPECT_GT(out.getWidth(), 0);
            EXPECT_EQ(static_cast<std::size_t>(out.getWidth()) * out.getHeight() * 4, out.size());
        } else {
            EXPECT_FALSE(out.isAllocated());
        }
    }
}

TEST(PngDecodeStbTest, AHeaderAskingForAHugePictureIsRefusedBeforeAllocating) {
    std::vector<unsigned char> file = readAll(std::string(BRINMOOR_DATA_DIR) + "Textures/star.png");
    ASSERT_GT(file.size(), 24u);
    // Width and height in the header chunk, big-endian, after the signature
    // (8 bytes), the chunk's length and its name (8 more).
    const unsigned char huge[] = {0x00, 0x01, 0x00, 0x00};  // 65536
    std::memcpy(&file[16], huge, 4);
    std::memcpy(&file[20], huge, 4);
    ofPixels out;
    EXPECT_FALSE(ofDecodePngStb(file.data(), file.size(), out));
    EXPECT_FALSE(out.isAllocated());
}
