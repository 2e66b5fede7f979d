/*
 * These tests pin down how TextureCache and GameTexture load, share, tint, draw and drop pictures.
 * Each test works on small PNG files written into a temporary data folder, and judges drawing by
 * what the recording renderer noted rather than by pixels on a screen. The cache, the renderer's
 * records and the queue of prefetched images outlive a single test, so the set-up clears all three
 * before the files are written. Tests that go through the cache set the base path first and then
 * use bare file names; those that build a GameTexture directly give the whole path.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestData.h"
#include "core/TextureCache.h"
#include "platform/ofImage.h"
#include "platform/ofRenderer.h"

using namespace Brinmoor;
using testdata::TempDataDir;

namespace {

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        TextureCache::reset();
        // An earlier test in this process may have left pictures with the
        // second thread that nobody took; they would hold its few places.
        ofClearPrefetchedImages();
        // onlyDraw counts every record, so draws left by an earlier test would make it fail.
        ofGetRecordingRenderer().clear();
        dir.writePng("Textures//star.png", testdata::solid(40, 30, ofColor(255, 200, 0)));
        dir.writePng("Textures//big.png", testdata::solid(200, 100, ofColor(0, 0, 255)));
    }
    void TearDown() override { TextureCache::reset(); }

    // Checks that exactly one draw was recorded and returns it by reference into the renderer's
    // own list, so read it before drawing or clearing again.
    const ofDrawRecord& onlyDraw() {
        const auto& records = ofGetRecordingRenderer().records;
        EXPECT_EQ(1u, records.size());
        return records.back();
    }

    // As a fixture member it is built before SetUp writes into it and destroyed after TearDown, so
    // the folder is there for the whole test.
    TempDataDir dir;
};

}  // namespace

TEST_F(TextureCacheTest, UnknownNameYieldsAnEmptyEntryThatDrawsNothing) {
    // The lookup itself makes the entry, so asking for a name is enough for contains to be true
    // afterwards.
    GameTexture& t = TextureCache::getTexture("never.png");
    EXPECT_TRUE(TextureCache::contains("never.png"));
    EXPECT_EQ(0, t.width);
    EXPECT_EQ(0, t.alpha);
    t.draw();
    EXPECT_TRUE(ofGetRecordingRenderer().records.empty());
}

TEST_F(TextureCacheTest, BasePathIsPrefixedWithoutSeparatorAndNotPartOfTheKey) {
    TextureCache::setBasePath("Textures//");
    TextureCache::loadTexture("star.png");
    ASSERT_TRUE(TextureCache::contains("star.png"));
    const GameTexture& t = TextureCache::getTexture("star.png");
    // Path and name are simply joined, "Textures//" + "star.png", so the base path has to bring
    // its own separator. The entry is still found by "star.png" alone.
    EXPECT_EQ("Textures//star.png", t.getName());
    EXPECT_EQ(40, t.width);
    EXPECT_EQ(30, t.height);
    EXPECT_EQ(255, t.alpha);
}

TEST_F(TextureCacheTest, ReloadingReplacesThePictureAndResetsTheTint) {
    TextureCache::setBasePath("Textures//");
    TextureCache::loadTexture("star.png");
    GameTexture& t = TextureCache::getTexture("star.png");
    t.green = 15;
    t.alpha = 3;
    TextureCache::loadTexture("star.png");
    const GameTexture& again = TextureCache::getTexture("star.png");
    EXPECT_EQ(255, again.green);
    EXPECT_EQ(255, again.alpha);
}

TEST_F(TextureCacheTest, EveryUserSeesOneSharedTint) {
    TextureCache::setBasePath("Textures//");
    TextureCache::loadTexture("star.png");
    // getTexture hands out a reference to the cached entry, so this write shows in the draw made
    // through a second lookup: 255, 255, 100.
    TextureCache::getTexture("star.png").blue = 100;
    TextureCache::getTexture("star.png").draw(5, 6);
    const ofDrawRecord& r = onlyDraw();
    EXPECT_EQ(ofColor(255, 255, 100, 255), r.color);
    EXPECT_EQ(5, r.x);
    EXPECT_EQ(40, r.w);
}

TEST_F(TextureCacheTest, UnloadRemovesForAllUsersAndMissingNamesAreIgnored) {
    TextureCache::setBasePath("Textures//");
    TextureCache::loadTexture("star.png");
    const std::size_t before = TextureCache::size();
    // Unloading must not look the name up through getTexture, which would add an empty entry and
    // raise the size by one.
    TextureCache::unloadTexture("nothing.png");
    EXPECT_EQ(before, TextureCache::size());
    TextureCache::unloadTexture("star.png");
    EXPECT_FALSE(TextureCache::contains("star.png"));
    // Comes after the contains check because this lookup puts an empty entry back under the name.
    EXPECT_EQ(0, TextureCache::getTexture("star.png").width);
}

TEST_F(TextureCacheTest, DrawWithAlphaLeavesTheStoredAlpha) {
    GameTexture t("Textures//big.png");
    // The last argument is an alpha for this draw alone: 128 is recorded while the texture keeps
    // 255. The 200 by 100 picture is stretched to the size given.
    t.draw(0, 0, 960, 640, 128);
    const ofDrawRecord& r = onlyDraw();
    EXPECT_EQ(128, r.color.a);
    EXPECT_EQ(960, r.w);
    EXPECT_EQ(640, r.h);
    EXPECT_EQ(255, t.alpha);
}

TEST_F(TextureCacheTest, SizedLoadRescalesThePixelsBeforeKeepingThem) {
    GameTexture t(10, 20, 64, 32, "Textures//big.png");
    EXPECT_EQ(64, t.getWidth());
    EXPECT_EQ(32, t.getHeight());
    t.draw();
    const ofDrawRecord& r = onlyDraw();
    // The recorded texture size shows that the pixels themselves went from 200 by 100 to 64 by 32,
    // not just the drawn rectangle.
    EXPECT_EQ(64, r.textureWidth);
    EXPECT_EQ(32, r.textureHeight);
    EXPECT_EQ(10, r.x);
    EXPECT_EQ(20, r.y);
    TextureCache::setBasePath("Textures//");
    TextureCache::loadTextureSized("big.png", 12, 6);
    EXPECT_EQ(12, TextureCache::getTexture("big.png").getWidth());
}

TEST_F(TextureCacheTest, MissingFileLeavesAnEmptyOpaqueEntry) {
    testing::internal::CaptureStdout();
    TextureCache::setBasePath("Textures//");
    TextureCache::loadTexture("gone.png");
    EXPECT_EQ("Couldn't load image from Textures//gone.png\n", testing::internal::GetCapturedStdout());
    GameTexture& t = TextureCache::getTexture("gone.png");
    EXPECT_EQ(0, t.width);
    t.draw();
    EXPECT_TRUE(ofGetRecordingRenderer().records.empty());
}

// A picture made ready ahead is what its load then gives, once, without the
// file being read again; one not ready or not readable is read at its load,
// and said to be missing there, as without it.
TEST_F(TextureCacheTest, APreparedPictureIsTakenByItsLoadOnce) {
    TextureCache::setBasePath("Textures//");
    // The missing file is queued first, so once the star is ready the missing one has been tried
    // too, and its state can be checked below without another wait.
    ofPrefetchImages({"Textures//gone.png", "Textures//star.png"});
    // Polls about once a millisecond until the picture has been handed over. The limit of 5000
    // rounds turns a picture that never arrives into a failed assertion below instead of a hang.
    for (int i = 0; i < 5000 && TextureCache::prepareTexture("Textures//star.png") != ofPrefetchState::taken;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const GameTexture* prepared = TextureCache::findPrepared("Textures//star.png");
    ASSERT_NE(nullptr, prepared);
    EXPECT_EQ(40, prepared->width);
    EXPECT_EQ(255, prepared->alpha);
    EXPECT_EQ(ofPrefetchState::taken, TextureCache::prepareTexture("Textures//star.png"));
    EXPECT_EQ(prepared, TextureCache::findPrepared("Textures//star.png")) << "made once";
    EXPECT_EQ(ofPrefetchState::unreadable, TextureCache::prepareTexture("Textures//gone.png"))
        << "the star was queued after it";
    EXPECT_FALSE(TextureCache::isPrepared("Textures//gone.png"));
    // Preparing does not load: the prepared picture is kept under its full path, and the cache has
    // no entry under the bare name until loadTexture.
    EXPECT_FALSE(TextureCache::contains("star.png"));

    // The file now holds an 8 by 8 picture, so the width tells where a load got its pixels: 40
    // from the prepared picture, 8 from the file.
    dir.writePng("Textures//star.png", testdata::solid(8, 8, ofColor(1, 2, 3)));
    testing::internal::CaptureStdout();
    TextureCache::loadTexture("star.png");
    TextureCache::loadTexture("gone.png");
    EXPECT_EQ("Couldn't load image from Textures//gone.png\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(40, TextureCache::getTexture("star.png").width) << "the prepared picture, not the file now";
    EXPECT_FALSE(TextureCache::isPrepared("Textures//star.png"));
    TextureCache::loadTexture("star.png");
    EXPECT_EQ(8, TextureCache::getTexture("star.png").width) << "taken once: the next load reads the file";

    // This picture is prepared but never loaded, so only the reset below can account for its
    // going.
    ofPrefetchImages({"Textures//big.png"});
    for (int i = 0; i < 5000 && TextureCache::prepareTexture("Textures//big.png") != ofPrefetchState::taken;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(TextureCache::isPrepared("Textures//big.png"));
    TextureCache::reset();
    EXPECT_FALSE(TextureCache::isPrepared("Textures//big.png")) << "a clean slate has nothing prepared";
}
