/*
 * Runs MapTile against real PNG files written beneath the fixture's data folder. A load reads the
 * background into the tile's own texture, puts the foreground in the TextureCache and registers it
 * with a CollisionSystem; a draw is then judged by what the recording renderer noted. Picture
 * sizes steer the cases: pictures of different sizes give two draw records, while equal sizes are
 * painted into one texture. Load failures are judged by the exact text printed to stdout, so each
 * expected message is also a count of the reads that were tried.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "physics/CollisionSystem.h"
#include "physics/PixelMask.h"
#include "world/MapTile.h"

using namespace Brinmoor;

namespace {

const std::string background = "Levels/Snow/background00.png";
const std::string foreground = "Levels/Snow/foreground00.png";
// The foreground's name in the TextureCache, relative to its base folder.
const std::string foregroundEntry = "..//" + foreground;

// Compared with the whole captured output, newline included, so an extra, missing or reordered
// message fails the test.
std::string failedRead(const std::string& file) {
    return "Couldn't load image from " + file + "\n";
}

// Tile pictures beside the level in the sprites' data folder, whose cache
// base path is "Textures//" as in the game.
class MapTileTest : public SpriteTest {
protected:
    // Every pixel different, so a picture read or copied wrongly shows.
    void writePicture(const std::string& relative, int width, int height) {
        ofPixels pixels;
        pixels.allocate(width, height);
        // Alpha drops by one for each step right or down: pixel (5, 3) of a 6 x 4 picture gets 255
        // - 5 - 3 = 247. That still counts as solid for collisions, yet differs from plain opaque.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.setColor(x, y, ofColor(30 * x, 40 * y, 200, 255 - x - y));
        const std::string path = root + "/" + relative;
        // A fresh root, or one whose Levels folder a test has removed, has no place for the file
        // until its parent folders exist.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // A failed ASSERT leaves just this helper; the calling test runs on without its picture.
        ASSERT_TRUE(ofSavePngFile(path, pixels));
    }

    // This is the renderer's live list, not a copy: clearing the renderer empties it, and later
    // draws add to it.
    const std::vector<ofDrawRecord>& records() { return ofGetRecordingRenderer().records; }

    CollisionSystem collisions;
    // Passed by reference to load(), which numbers the foreground from it: the first one gets id 0
    // and the count becomes 1.
    int numbered = 0;  // the level's count of numbered sprites
};

// What a level does with a tile in view: its update reads it, its draw shows it.
void readAndDraw(MapTile& tile, int offsetX, int offsetY, CollisionSystem& collisions, int& numbered) {
    // The result is ignored so that a tile whose load failed still gets its draw call, as the
    // missing-background test needs.
    tile.load(collisions, numbered);
    tile.draw(offsetX, offsetY);
}

TEST_F(MapTileTest, LoadingRegistersTheForegroundAndDrawingShowsBothShifted) {
    writePicture(background, 8, 8);
    writePicture(foreground, 6, 4);
    MapTile tile(320, 640, 320, 300, background, foreground);
    // Fades the background alone; the foreground's record below keeps alpha 255.
    tile.alpha = 128;
    EXPECT_FALSE(tile.loaded);

    testing::internal::CaptureStdout();
    // The offsets are added to the tile's place: 320 - 300 = 20 across and 640 - 600 = 40 down,
    // the values expected of both records.
    readAndDraw(tile, -300, -600, collisions, numbered);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    EXPECT_TRUE(tile.loaded);
    EXPECT_TRUE(tile.hasForeground);
    ASSERT_EQ(1, collisions.proxyCount);
    // The proxy holds the address of the tile's own member, so a registered tile must stay where
    // it is in memory.
    EXPECT_EQ(&tile.foreground, collisions.proxies[0].collider);
    EXPECT_EQ(&collisions, tile.collisionSystem);
    EXPECT_EQ(0, tile.foreground.id);
    EXPECT_EQ(std::vector<std::string>{foregroundEntry}, tile.foreground.frames);
    // The foreground is solid over the whole tile.
    EXPECT_EQ(320.0f, collisions.proxies[0].lower[0].value);
    EXPECT_EQ(640.0f, collisions.proxies[0].lower[1].value);
    // The upper corner is place plus size: 320 + 320 = 640 across, 640 + 300 = 940 down.
    EXPECT_EQ(640.0f, collisions.proxies[0].upper[0].value);
    EXPECT_EQ(940.0f, collisions.proxies[0].upper[1].value);

    ASSERT_EQ(2u, records().size());
    // Order matters: the background must be recorded first to lie underneath. The texture widths,
    // 8 and 6, tell which picture was really drawn, since both are stretched to the tile's 320 x
    // 300.
    const struct {
        std::string name;
        int textureWidth;
        ofColor color;
    } drawn[] = {
        {background, 8, ofColor(255, 255, 255, 128)},
        {"Textures//" + foregroundEntry, 6, ofColor(255, 255, 255, 255)},
    };
    for (int i = 0; i < 2; ++i) {
        const ofDrawRecord& r = records()[i];
        EXPECT_EQ(drawn[i].name, r.name) << i;
        EXPECT_EQ(drawn[i].textureWidth, r.textureWidth) << i;
        EXPECT_EQ(drawn[i].color, r.color) << i;
        EXPECT_EQ(20.0f, r.x) << i;
        EXPECT_EQ(40.0f, r.y) << i;
        EXPECT_EQ(320.0f, r.w) << i;
        EXPECT_EQ(300.0f, r.h) << i;
    }

    // Once loaded, loading again reads and registers nothing more.
    ofGetRecordingRenderer().clear();
    readAndDraw(tile, 0, 0, collisions, numbered);
    // A loaded tile answers false, and neither the proxies nor the sprite count grow.
    EXPECT_FALSE(tile.load(collisions, numbered));
    EXPECT_EQ(1, collisions.proxyCount);
    EXPECT_EQ(1, numbered);
    ASSERT_EQ(2u, records().size());
    EXPECT_EQ(320.0f, records()[0].x);
    EXPECT_EQ(640.0f, records()[1].y);
}

// Pictures of the same size are drawn as one: the foreground painted over
// the background as blending would, while it still collides on its own.
TEST_F(MapTileTest, SameSizePicturesAreDrawnAsOne) {
    ofPixels below;
    below.allocate(2, 1);
    below.setColor(0, 0, ofColor(0, 0, 200, 255));
    below.setColor(1, 0, ofColor(100, 100, 100, 255));
    ofPixels above;
    above.allocate(2, 1);
    above.setColor(0, 0, ofColor(255, 0, 0, 0));     // clear: the background shows
    above.setColor(1, 0, ofColor(200, 0, 50, 102));  // 40% over grey
    for (const auto& [file, pixels] : {std::pair{background, below}, std::pair{foreground, above}}) {
        std::filesystem::create_directories(std::filesystem::path(root + "/" + file).parent_path());
        ASSERT_TRUE(ofSavePngFile(root + "/" + file, pixels));
    }
    // The tile is 100 x 50 while both pictures are 2 x 1: painting them together depends on the
    // pictures matching each other, not the tile.
    MapTile tile(0, 0, 100, 50, background, foreground);
    readAndDraw(tile, 0, 0, collisions, numbered);
    EXPECT_TRUE(tile.foregroundMerged);
    ASSERT_EQ(1u, records().size());
    EXPECT_EQ(background, records()[0].name);
    ofPixels drawn;
    tile.texture.readToPixels(drawn);
    // The clear pixel's red must leave no trace in the result.
    EXPECT_EQ(ofColor(0, 0, 200, 255), drawn.getColor(0, 0));
    // Alpha 102 is 102 / 255 = 0.4, so red is 200 * 0.4 + 100 * 0.6 = 140, green 0 + 60 = 60 and
    // blue 20 + 60 = 80.
    EXPECT_EQ(ofColor(140, 60, 80, 255), drawn.getColor(1, 0));
    EXPECT_EQ(1, collisions.proxyCount);
}

// A foreground painted into its background collides through its mask alone:
// the mask is made as the tile is read, and the picture's memory copy goes.
TEST_F(MapTileTest, APaintedForegroundKeepsItsMaskNotItsPixels) {
    ofPixels below;
    below.allocate(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) below.setColor(x, y, ofColor(10, 20, 30, 255));
    ofPixels above;
    above.allocate(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) above.setColor(x, y, ofColor(250, 250, 250, 0));
    above.setColor(2, 1, ofColor(250, 250, 250, 255));  // solid
    above.setColor(0, 1, ofColor(250, 250, 250, 199));  // just short of solid
    for (const auto& [file, pixels] : {std::pair{background, below}, std::pair{foreground, above}}) {
        std::filesystem::create_directories(std::filesystem::path(root + "/" + file).parent_path());
        ASSERT_TRUE(ofSavePngFile(root + "/" + file, pixels));
    }
    // The tile has the pictures' own size, so the 3 x 2 mask asked for below has one cell for each
    // picture pixel.
    MapTile tile(0, 0, 3, 2, background, foreground);
    ASSERT_TRUE(tile.load(collisions, numbered));
    ASSERT_TRUE(tile.foregroundMerged);
    const GameTexture& painted = TextureCache::getTexture(foregroundEntry);
    // The pointer stays non-null after the pixels are released, so code that reads them has to ask
    // isAllocated() as well.
    ASSERT_NE(nullptr, painted.getPixelsPtr());
    EXPECT_FALSE(painted.getPixelsPtr()->isAllocated()) << "the memory copy went";
    // With the pixels gone, this mask can't be built from them now; it has to be the one made
    // during the load.
    const PixelMask& mask = PixelMask::of(painted, 3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(x == 2 && y == 1, mask.isSolid(x, y)) << x << "," << y;
}

TEST_F(MapTileTest, ForegroundCacheEntryIsTheOneTheCacheWouldLoad) {
    // Different sizes keep the foreground from being painted in, so its pixels stay in memory for
    // the byte comparison below.
    writePicture(background, 8, 8);
    writePicture(foreground, 6, 4);
    MapTile tile(0, 0, 320, 320, background, foreground);
    ASSERT_TRUE(tile.load(collisions, numbered));
    // A copy, taken before the cache loads the same name itself. Were this a reference too, both
    // names could mean one entry and the comparison would prove nothing.
    const GameTexture ours = TextureCache::getTexture(foregroundEntry);

    TextureCache::loadTexture(foregroundEntry);
    const GameTexture& cached = TextureCache::getTexture(foregroundEntry);
    ASSERT_TRUE(cached.isAllocated());
    ASSERT_TRUE(ours.isAllocated());
    EXPECT_EQ(cached.getName(), ours.getName());
    EXPECT_EQ(cached.getWidth(), ours.getWidth());
    EXPECT_EQ(cached.getHeight(), ours.getHeight());
    const ofPixels& a = *cached.getPixelsPtr();
    const ofPixels& b = *ours.getPixelsPtr();
    EXPECT_EQ(std::vector<std::uint8_t>(a.getData(), a.getData() + a.size()),
              std::vector<std::uint8_t>(b.getData(), b.getData() + b.size()));
    const struct {
        const char* field;
        int cached, ours;
    } fields[] = {{"x", cached.x, ours.x},
                  {"y", cached.y, ours.y},
                  {"width", cached.width, ours.width},
                  {"height", cached.height, ours.height},
                  {"alpha", cached.alpha, ours.alpha},
                  {"red", cached.red, ours.red},
                  {"green", cached.green, ours.green},
                  {"blue", cached.blue, ours.blue}};
    for (const auto& f : fields) EXPECT_EQ(f.cached, f.ours) << f.field;
}

TEST_F(MapTileTest, MissingForegroundLeavesATileThatDrawsItsBackground) {
    writePicture(background, 8, 8);
    MapTile tile(0, 0, 320, 320, background, foreground);

    testing::internal::CaptureStdout();
    readAndDraw(tile, 5, 6, collisions, numbered);
    EXPECT_EQ(failedRead(foreground), testing::internal::GetCapturedStdout());

    // A missing foreground does not count as a failed load, so the tile won't be read again.
    EXPECT_TRUE(tile.loaded);
    EXPECT_FALSE(tile.hasForeground);
    EXPECT_EQ(0, collisions.proxyCount);
    EXPECT_EQ(nullptr, tile.collisionSystem);
    // The failed read must not leave an empty entry behind, and the background is not kept in the
    // cache at all.
    EXPECT_EQ(0u, TextureCache::size());
    ASSERT_EQ(1u, records().size());
    EXPECT_EQ(background, records()[0].name);
    EXPECT_EQ(5.0f, records()[0].x);
    EXPECT_EQ(6.0f, records()[0].y);
}

// Until its background can be read a tile can be loaded again, and draws
// nothing, but its foreground is read and registered on the first try only:
// the collision table is finite and sprite numbers must not run on.
TEST_F(MapTileTest, MissingBackgroundRetriesOnEachLoadButTakesTheForegroundOnce) {
    const std::string failedDraw = failedRead(background);
    for (const bool withForeground : {true, false}) {
        SCOPED_TRACE(withForeground ? "with a foreground" : "without a foreground");
        // The first round ends by writing the background, which would otherwise let the second
        // round load at once.
        std::filesystem::remove_all(root + "/Levels");
        if (withForeground) writePicture(foreground, 6, 4);
        // Declared before the tile so that it is destroyed after it; a registered tile keeps a
        // pointer to its collision system.
        CollisionSystem fresh;
        int freshNumbers = 0;
        ofGetRecordingRenderer().clear();
        MapTile tile(0, 0, 320, 320, background, foreground);

        for (int attempt = 0; attempt < 3; ++attempt) {
            testing::internal::CaptureStdout();
            readAndDraw(tile, 0, 0, fresh, freshNumbers);
            const std::string said = testing::internal::GetCapturedStdout();
            // The foreground is tried first, so its message precedes the background's. Without a
            // foreground, attempt 0 prints both lines and attempts 1 and 2 just the background's.
            EXPECT_EQ((attempt == 0 && !withForeground ? failedRead(foreground) : "") + failedDraw, said)
                << "attempt " << attempt;
            // A foreground that went missing since the first try is not looked for again.
            if (withForeground) std::filesystem::remove(root + "/" + foreground);
        }
        EXPECT_FALSE(tile.loaded);
        EXPECT_TRUE(records().empty());
        EXPECT_EQ(withForeground ? 1 : 0, fresh.proxyCount);
        EXPECT_EQ(withForeground ? 1 : 0, freshNumbers);

        // By now the foreground's file is gone in both rounds. The round that began with one still
        // draws two records, from what the first attempt read.
        writePicture(background, 8, 8);
        testing::internal::CaptureStdout();
        readAndDraw(tile, 0, 0, fresh, freshNumbers);
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        EXPECT_TRUE(tile.loaded);
        EXPECT_EQ(withForeground, tile.hasForeground);
        EXPECT_EQ(withForeground ? 2u : 1u, records().size());
        EXPECT_EQ(withForeground ? 1 : 0, fresh.proxyCount);
        if (withForeground) {
            // Still the number given on the first attempt, not one from a retry.
            EXPECT_EQ(0, tile.foreground.id);
        }
    }
}

TEST_F(MapTileTest, DestroyingALoadedTileDropsOnlyItsForegroundFromTheCache) {
    // An unrelated entry, there to show that the tile's destructor doesn't empty the whole cache.
    loadPicture("snow4c.png");
    writePicture(background, 8, 8);
    writePicture(foreground, 6, 4);
    {
        MapTile tile(0, 0, 320, 320, background, foreground);
        ASSERT_TRUE(tile.load(collisions, numbered));
        EXPECT_TRUE(TextureCache::contains(foregroundEntry));
    }
    EXPECT_FALSE(TextureCache::contains(foregroundEntry));
    EXPECT_TRUE(TextureCache::contains("snow4c.png"));
}

}  // namespace
