// The music: each loop decoded as the game plays it runs into its own start
// with no gap and no click, and the game's music follows its screens, its
// volume, the mute and the pause.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "GameFlowFixture.h"
#include "level/Journey.h"
#include "platform/ofUtils.h"

namespace {

using namespace Brinmoor;

// The left channel of a sound as the mixer holds it (16-bit stereo).
std::vector<int> leftSamples(const Mix_Chunk& chunk) {
    const auto* s = reinterpret_cast<const std::int16_t*>(chunk.abuf);
    std::vector<int> left(chunk.alen / 4);
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = s[2 * i];
    return left;
}

double rms(const std::vector<int>& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(count));
}

std::vector<std::string> tracks() {
    std::vector<std::string> names{BrinmoorApp::titleMusic()};
    for (const JourneyLevel& level : journeyLevels())
        names.push_back(BrinmoorApp::levelMusic(journeyTitle(level)));
    return names;
}

// Across the seam the wave steps no further than it does anywhere inside
// the loop (a click is a step far beyond them), and neither end is quiet
// (a gap would be).
TEST(MusicLoopTest, EachLoopRunsIntoItsStartWithNoGapOrClick) {
    ofSetDataPathRoot(BRINMOOR_DATA_DIR);
    GameSound opener("Audio//menu-nav.mp3", false);  // opens the mixer
    for (const std::string& name : tracks()) {
        SCOPED_TRACE(name);
        const std::string path = ofToDataPath(name);
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_LT(std::filesystem::file_size(path), 400u * 1024) << "well under 1 MB";
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(nullptr, chunk) << Mix_GetError();
        const std::vector<int> x = leftSamples(*chunk);
        Mix_FreeChunk(chunk);
        const double seconds = static_cast<double>(x.size()) / 44100;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 90.0);
        std::vector<int> steps(x.size() - 1);
        for (std::size_t i = 0; i + 1 < x.size(); ++i) steps[i] = std::abs(x[i + 1] - x[i]);
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                         steps.end());
        const int usualStep = steps[steps.size() * 999 / 1000];
        const int seam = std::abs(x.front() - x.back());
        EXPECT_LE(seam, usualStep) << "the seam steps " << seam << ", the loop's steps up to " << usualStep;
        const std::size_t edge = 44100 / 20;
        const double whole = rms(x, 0, x.size());
        EXPECT_GT(rms(x, 0, edge), 0.2 * whole) << "the loop starts at once";
        EXPECT_GT(rms(x, x.size() - edge, edge), 0.2 * whole) << "and rings to its end";
    }
}

class MusicFlowTest : public gameflow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        app.playsMusic = true;
        // Every loop the game ships, for whichever level the small one is named as.
        const std::string shipped = BRINMOOR_DATA_DIR;
        std::filesystem::copy_file(shipped + "Audio/music-title.ogg", data.file("Audio/music-title.ogg"));
        for (const auto& entry : std::filesystem::directory_iterator(shipped + "Levels"))
            if (std::filesystem::exists(entry.path() / "music.ogg"))
                std::filesystem::copy_file(
                    entry.path() / "music.ogg",
                    data.file("Levels/" + entry.path().filename().string() + "/music.ogg"));
    }
    void TearDown() override {
        app.music.stop();
        ofSoundSetGroupVolume(ofSoundGroup::music, 1.0f);
        ofSoundSetGroupVolume(ofSoundGroup::effects, 1.0f);
        GameFlowTest::TearDown();
    }
};

TEST_F(MusicFlowTest, TheMusicFollowsTheScreensTheVolumeTheMuteAndThePause) {
    window.begin(&app);
    run(2);
    EXPECT_EQ(BrinmoorApp::titleMusic(), app.musicFile);
    EXPECT_TRUE(app.music.getLoop());
    EXPECT_TRUE(app.music.getIsPlaying());
    EXPECT_FLOAT_EQ(0.7f, app.music.getGain()) << "the music's volume as it is first";

    app.settings().musicVolume = 30;
    app.options().changed = true;
    run(1);
    EXPECT_FLOAT_EQ(0.3f, app.music.getGain());
    EXPECT_EQ(static_cast<int>(std::lround(0.3 * MIX_MAX_VOLUME)), Mix_VolumeMusic(-1))
        << "the mixer's music stream";
    ofSoundSetMuted(true);
    EXPECT_FLOAT_EQ(0.0f, app.music.getGain());
    EXPECT_EQ(0, Mix_VolumeMusic(-1));
    ofSoundSetMuted(false);

    pressKey(gameflow::enterKey);
    run(LevelWorld::introFrames + 2);
    ASSERT_FALSE(world().introRunning);
    EXPECT_EQ(BrinmoorApp::levelMusic(game().levelData.title), app.musicFile);
    EXPECT_TRUE(app.music.getIsPlaying());
    EXPECT_FALSE(app.music.getIsPaused());
    pressKey(OF_KEY_ESC);
    EXPECT_TRUE(app.music.getIsPaused()) << "held with the pause";
    pressKey(OF_KEY_ESC);
    EXPECT_FALSE(app.music.getIsPaused());
}

}  // namespace
