#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/TextureCache.h"
#include "platform/ofImage.h"
#include "platform/ofPixels.h"
#include "platform/ofRenderer.h"
#include "platform/ofSoundPlayer.h"
#include "platform/ofUtils.h"
#include "sprites/GameSprite.h"

// Sprites against real PNG files in a data folder of their own: textures
// come from the cache as in the game, and each test starts with an empty
// cache and no recorded draws or sounds.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = ofGetDataPathRoot();
        char pattern[] = "/tmp/brinmoor_sprites_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        root = pattern;
        std::filesystem::create_directories(root + "/Textures");
        std::filesystem::create_directories(root + "/Audio");
        ofSetDataPathRoot(root);
        Brinmoor::TextureCache::reset();
        Brinmoor::TextureCache::setBasePath("Textures//");
        ofGetRecordingRenderer().clear();
        ofSoundPlayLog().clear();
        ofSetSoundPlayLogging(true);
    }

    void TearDown() override {
        ofSetSoundPlayLogging(false);
        ofSoundPlayLog().clear();
        Brinmoor::TextureCache::reset();
        ofSetDataPathRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    // Writes a solid picture under Textures/ and loads it into the cache.
    void loadPicture(const std::string& name, int width = 4, int height = 4) {
        ofPixels pixels;
        pixels.allocate(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.setColor(x, y, ofColor(200, 220, 240, 255));
        ASSERT_TRUE(ofSavePngFile(root + "/Textures/" + name, pixels));
        Brinmoor::TextureCache::loadTexture(name);
    }

    void loadPictures(std::initializer_list<const char*> names) {
        for (const char* name : names) loadPicture(name);
    }

    std::string root;
    std::string previousRoot;
};
