// Holding and silencing every sound at once: the kit's pause and mute, as
// the player's pause and the M key use them.

#include <gtest/gtest.h>

#include "TestData.h"
#include "platform/ofSoundPlayer.h"

namespace {

class KitSoundHold : public testing::Test {
protected:
    void TearDown() override {
        ofSoundSetPaused(false);
        ofSoundSetMuted(false);
    }

    // A tone long enough to be caught playing.
    ofSoundPlayer tone(const std::string& name) {
        testdata::writeWav(dir.file(name), 30);
        ofSoundPlayer player;
        player.loadSound(name);
        return player;
    }

    testdata::TempDataDir dir;
};

// Muting may come before the audio device opens (a game started with
// --mute): the device opens silent. CTest runs each test in a process of
// its own, so there this checks exactly that order.
TEST_F(KitSoundHold, MutingHoldsForTheDeviceAndForSoundsStartedLater) {
    ofSoundSetMuted(true);
    ofSoundPlayer music = tone("music.wav");
    ASSERT_TRUE(music.isLoaded());
    EXPECT_TRUE(ofSoundGetMuted());
    music.play();
    EXPECT_TRUE(music.getIsPlaying()) << "a muted sound still runs, silently";
    EXPECT_TRUE(ofSoundGetMuted());
    ofSoundSetMuted(false);
    EXPECT_FALSE(ofSoundGetMuted());
    EXPECT_FLOAT_EQ(1.0f, music.getVolume()) << "the sound's own volume is left alone";
}

TEST_F(KitSoundHold, PausingHoldsWhatPlaysAndLetsItGoOn) {
    ofSoundPlayer music = tone("music.wav");
    ofSoundPlayer tick = tone("tick.wav");
    ofSoundPlayer idle = tone("idle.wav");
    music.play();
    ofSoundSetPaused(true);
    EXPECT_TRUE(ofSoundGetPaused());
    EXPECT_TRUE(music.getIsPaused());
    EXPECT_TRUE(music.getIsPlaying()) << "held, not stopped";
    EXPECT_FALSE(idle.getIsPaused()) << "a sound that was not playing is not held";
    tick.play();
    EXPECT_FALSE(tick.getIsPaused()) << "a sound started while held plays";
    ofSoundSetPaused(false);
    EXPECT_FALSE(music.getIsPaused());
    EXPECT_TRUE(music.getIsPlaying());
}

}  // namespace
