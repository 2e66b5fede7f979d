#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "physics/PixelMask.h"
#include "physics/PixelScan.h"
#include "platform/ofTexture.h"

using Brinmoor::maskPixelContact;
using Brinmoor::PixelMask;
using Brinmoor::PlacedPicture;
using Brinmoor::scanPixelContact;

namespace {

// Alpha drawn around the threshold and at the extremes, with a density that
// ranges from nearly empty (contacts deep in the overlap or none) to full.
ofPixels randomPicture(std::mt19937& rng, int width, int height) {
    static const int alphas[] = {0, 120, 199, 200, 201, 255};
    const double density = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    const double solidShare = density * density * density;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> pick(0, 5);
    ofPixels pixels;
    pixels.allocate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int a = unit(rng) < solidShare ? alphas[3 + pick(rng) % 3] : alphas[pick(rng) % 3];
            pixels.setColor(x, y, ofColor(x & 255, y & 255, 7, a));
        }
    return pixels;
}

ofTexture textureOf(const ofPixels& pixels, const std::string& name) {
    ofTexture texture;
    texture.loadData(pixels, name);
    return texture;
}

}  // namespace

// The fast search must agree with the plain pixel scan on every input: found
// or not, and the same contact point. Sizes cross the 64-row word boundaries,
// drawn sizes stretch and shrink the pictures, and the second picture is
// placed anywhere from well apart to fully inside.
TEST(PixelMask, AgreesWithThePixelScanOnRandomPictures) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> sourceSize(1, 150);
    std::uniform_int_distribution<int> scalePick(0, 3);
    int contacts = 0;
    for (int round = 0; round < 3000; ++round) {
        const int aw = sourceSize(rng), ah = sourceSize(rng), bw = sourceSize(rng), bh = sourceSize(rng);
        const ofTexture ta = textureOf(randomPicture(rng, aw, ah), "a");
        const ofTexture tb = textureOf(randomPicture(rng, bw, bh), "b");
        // Drawn at the picture's own size half of the time, else stretched or shrunk.
        auto drawn = [&](int own) { return scalePick(rng) < 2 ? own : sourceSize(rng) + 1; };
        const PlacedPicture a{ta, std::uniform_int_distribution<int>(-50, 50)(rng),
                              std::uniform_int_distribution<int>(-50, 50)(rng), drawn(aw), drawn(ah)};
        std::uniform_int_distribution<int> bx(a.x - 160, a.x + a.width + 5);
        std::uniform_int_distribution<int> by(a.y - 160, a.y + a.height + 5);
        const PlacedPicture b{tb, bx(rng), by(rng), drawn(bw), drawn(bh)};

        int sx = 0, sy = 0, mx = 0, my = 0;
        const bool scanned = scanPixelContact(a, b, sx, sy);
        const bool masked = maskPixelContact(a, b, mx, my);
        ASSERT_EQ(scanned, masked) << "round " << round;
        if (scanned) {
            ASSERT_EQ(sx, mx) << "round " << round;
            ASSERT_EQ(sy, my) << "round " << round;
            ++contacts;
        }
        // Swapping the roles finds a contact exactly when the other order does.
        ASSERT_EQ(scanned, maskPixelContact(b, a, mx, my)) << "round " << round;
    }
    // Guards the generator: both outcomes must be well represented.
    EXPECT_GT(contacts, 300);
    EXPECT_LT(contacts, 2700);
}

TEST(PixelMask, MissingPicturesAndEmptyOverlapsNeverTouch) {
    ofPixels solid;
    solid.allocate(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) solid.setColor(x, y, ofColor(0, 0, 0, 255));
    const ofTexture full = textureOf(solid, "full");
    const ofTexture empty;
    struct Case {
        const char* what;
        PlacedPicture a, b;
        bool touch;
        int x, y;
    } cases[] = {
        {"overlap starts at the top-left pixel", {full, 0, 0, 4, 4}, {full, 2, 1, 4, 4}, true, 2, 1},
        {"a missing picture is transparent", {full, 0, 0, 4, 4}, {empty, 0, 0, 4, 4}, false, 0, 0},
        {"edges that only touch", {full, 0, 0, 4, 4}, {full, 4, 0, 4, 4}, false, 0, 0},
        {"drawn with no width", {full, 0, 0, 0, 4}, {full, 0, 0, 4, 4}, false, 0, 0},
        {"drawn with a negative height", {full, 0, 0, 4, -3}, {full, 0, 0, 4, 4}, false, 0, 0},
        {"a stretched picture reaches further", {full, 0, 0, 40, 40}, {full, 39, 39, 4, 4}, true, 39, 39},
    };
    for (const Case& c : cases) {
        int sx = -1, sy = -1, mx = -1, my = -1;
        EXPECT_EQ(c.touch, scanPixelContact(c.a, c.b, sx, sy)) << c.what;
        EXPECT_EQ(c.touch, maskPixelContact(c.a, c.b, mx, my)) << c.what;
        if (c.touch) {
            EXPECT_EQ(c.x, mx) << c.what;
            EXPECT_EQ(c.y, my) << c.what;
            EXPECT_EQ(sx, mx) << c.what;
            EXPECT_EQ(sy, my) << c.what;
        }
    }
}

// A mask belongs to one picture at one drawn size: another size gets its own,
// and a texture loaded afresh under the same name never sees the old mask.
TEST(PixelMask, MasksAreKeptPerTextureAndDrawnSize) {
    ofPixels half;
    half.allocate(2, 2);
    half.setColor(0, 0, ofColor(0, 0, 0, 255));
    ofTexture texture = textureOf(half, "half");
    const PixelMask& small = PixelMask::of(texture, 2, 2);
    EXPECT_EQ(&small, &PixelMask::of(texture, 2, 2));
    const PixelMask& large = PixelMask::of(texture, 6, 6);
    EXPECT_NE(&small, &large);
    EXPECT_TRUE(large.isSolid(2, 2));
    EXPECT_FALSE(large.isSolid(3, 2));

    const ofTexture copy = texture;
    ofPixels clear;
    clear.allocate(2, 2);
    texture.loadData(clear, "half");
    EXPECT_FALSE(PixelMask::of(texture, 2, 2).hasSolid());
    EXPECT_TRUE(PixelMask::of(copy, 2, 2).isSolid(0, 0));

    // Sizes that differ only above 28 bits are different masks, and a size
    // no memory could hold gives an empty mask with one line instead of a crash.
    const PixelMask& four = PixelMask::of(copy, 4, 4);
    testing::internal::CaptureStdout();
    const PixelMask& huge = PixelMask::of(copy, (1 << 28) + 4, 4);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(&four, &huge);
    EXPECT_FALSE(huge.hasSolid());
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
    EXPECT_TRUE(four.isSolid(0, 0));
}
