#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "TestData.h"
#include "core/GameSound.h"
#include "platform/ofGraphics.h"
#include "platform/ofRenderer.h"
#include "platform/ofTrueTypeFont.h"

using testdata::TempDataDir;

namespace {
const char* systemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

TEST(KitFont, DrawsInTheCurrentColourWithTheBaselineAtY) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(systemFont, 54, true, true, false, 0.3f, 72));
    EXPECT_GT(font.getLineHeight(), 54);
    EXPECT_GT(font.stringWidth("Play"), font.stringWidth("P"));
    ofGetRecordingRenderer().clear();
    ofSetColor(255, 255, 255, 200);
    font.drawString("Play", 648, 384);
    ASSERT_EQ(1u, ofGetRecordingRenderer().records.size());
    const ofDrawRecord& r = ofGetRecordingRenderer().records[0];
    EXPECT_EQ(ofDrawRecord::Kind::Text, r.kind);
    EXPECT_EQ("Play", r.text);
    EXPECT_EQ(648, r.x);
    EXPECT_EQ(384, r.y);
    EXPECT_EQ(ofColor(255, 255, 255, 200), r.color);
    // Glyphs sit on the baseline: a capital rises above it by about the cap height.
    const ofTrueTypeFont::Glyph* p = font.glyph('P');
    ASSERT_NE(nullptr, p);
    EXPECT_GT(p->top, 30);
    EXPECT_LE(p->top, 54);
}

// The width of the last string measured is kept (a ringed score measures
// the same text thirty times a frame); a font loaded again at another size
// must measure afresh, and so must one left empty by a missing file.
TEST(KitFont, AReloadedFontMeasuresItsOwnGlyphs) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(systemFont, 20, true, true, false, 0.3f, 72));
    const float small = font.stringWidth("Score: 900");
    EXPECT_EQ(small, font.stringWidth("Score: 900"));
    ASSERT_TRUE(font.loadFont(systemFont, 40, true, true, false, 0.3f, 72));
    EXPECT_GT(font.stringWidth("Score: 900"), 1.5f * small);
    ASSERT_TRUE(font.loadFont(systemFont, 20, true, true, false, 0.3f, 72));
    EXPECT_EQ(small, font.stringWidth("Score: 900")) << "the same size, from the loaded fonts";
    EXPECT_FALSE(font.loadFont("no-such-font.ttf", 20, true, true, false, 0.3f, 72));
    EXPECT_EQ(0, font.stringWidth("Score: 900"));
}

TEST(KitFont, MissingOrCorruptFontDrawsNothing) {
    TempDataDir dir;
    dir.writeText("Fonts/broken.ttf", "this is not a font");
    dir.writeText("Fonts/empty.ttf", "");
    for (const char* name : {"Fonts/none.ttf", "Fonts/broken.ttf", "Fonts/empty.ttf"}) {
        ofTrueTypeFont font;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(font.loadFont(name, 20, true, true, false, 0.3f, 72));
        EXPECT_EQ(std::string("ofTrueTypeFont: couldn't load font from ") + name + "\n",
                  testing::internal::GetCapturedStdout());
        ofGetRecordingRenderer().clear();
        font.drawString("Score", 10, 10);
        EXPECT_TRUE(ofGetRecordingRenderer().records.empty()) << name;
        EXPECT_EQ(0, font.getLineHeight());
    }
}

TEST(KitSound, UnreadableSoundsStaySilentWithTheKitMessage) {
    TempDataDir dir;
    dir.writeText("Audio/empty.mp3", "");
    dir.writeText("Audio/noise.mp3", std::string(3000, '\x55'));
    for (const char* name : {"Audio//missing.mp3", "Audio/empty.mp3", "Audio/noise.mp3"}) {
        testing::internal::CaptureStdout();
        Brinmoor::GameSound sound(name, false);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos,
                  out.find(std::string("ofSoundPlayer: Could not load sound file ") + name + "\n"))
            << out;
        sound.play();
        EXPECT_FALSE(sound.getIsPlaying()) << name;
        EXPECT_FLOAT_EQ(0.7f, sound.volume);
    }
}

TEST(KitSound, PlayRestartsOneVoiceAndCopiesShareIt) {
    TempDataDir dir;
    testdata::writeWav(dir.file("Audio/tone.wav"), 2.0);
    Brinmoor::GameSound sound("Audio/tone.wav", false);
    ASSERT_TRUE(sound.isLoaded());
    EXPECT_FLOAT_EQ(0.7f, sound.volume);
    EXPECT_FLOAT_EQ(0.7f, sound.getVolume());
    EXPECT_FALSE(sound.getIsPlaying());
    sound.play();
    EXPECT_TRUE(sound.getIsPlaying());
    Brinmoor::GameSound copy;
    copy = sound;
    EXPECT_TRUE(copy.getIsPlaying()) << "a copy shares the loaded sound and its voice";
    // Without multi-play the second play restarts the same voice: one
    // channel busy, not two.
    copy.play();
    sound.play();
    EXPECT_EQ(1, Mix_Playing(-1));
    sound.stop();
    EXPECT_FALSE(copy.getIsPlaying());
}

// Sounds decoded ahead on the second core load as they would without it: an
// unreadable file is told at each load, never kept; a readable one is
// decoded once, and each of its players is a voice of its own.
TEST(KitSound, PrefetchedSoundsLoadAsBeforeAndPlayersKeepTheirOwnVoices) {
    TempDataDir dir;
    testdata::writeWav(dir.file("Audio/tone.wav"), 1.0);
    ofPrefetchSounds({"Audio/gone.mp3", "Audio/tone.wav"});
    for (int attempt = 0; attempt < 2; ++attempt) {
        testing::internal::CaptureStdout();
        Brinmoor::GameSound gone("Audio/gone.mp3", false);
        EXPECT_EQ("ofSoundPlayer: Could not load sound file Audio/gone.mp3\n",
                  testing::internal::GetCapturedStdout())
            << "attempt " << attempt;
        EXPECT_FALSE(gone.isLoaded());
    }
    Brinmoor::GameSound first("Audio/tone.wav", false);
    Brinmoor::GameSound second("Audio/tone.wav", false);
    ASSERT_TRUE(first.isLoaded());
    ASSERT_TRUE(second.isLoaded());
    first.play();
    second.play();
    EXPECT_EQ(2, Mix_Playing(-1));
    // A second of the device's 44.1 kHz 16-bit stereo, both times.
    for (int channel = 0; channel < 32; ++channel) {
        if (Mix_Playing(channel)) {
            EXPECT_NEAR(44100 * 4, static_cast<int>(Mix_GetChunk(channel)->alen), 64);
        }
    }
    second.setVolume(0.1f);
    EXPECT_FLOAT_EQ(0.7f, first.getVolume());
    first.stop();
    EXPECT_TRUE(second.getIsPlaying());
    second.stop();
}

// The recorder keeps earlier frames' records to write the next ones into: a
// frame after others, of other kinds and longer names and texts, records
// exactly what a fresh recorder would.
TEST(KitRecorder, AFrameRecordsTheSameAfterOtherFramesAsOnItsOwn) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(systemFont, 20, true, true, false, 0.3f, 72));
    ofPixels wide;
    wide.allocate(30, 20);
    ofTexture longName, shortName;
    longName.loadData(wide, "Textures//a-rather-long-picture-name.png");
    shortName.loadData(wide, "b.png");
    auto drawFrame = [&](ofRecordingRenderer& r, int kind) {
        r.beginFrame(ofColor(1, 2, 3, 255));
        r.setBlending(kind == 0);
        // Kept records are reused last first: the second kind's circle takes
        // the first's text, its text the texture, its texture the circle.
        if (kind == 0) {
            r.drawCircle(8, 9, 10, ofColor(5, 5, 5, 5));
            r.drawTexture(longName, 1, 2, 3, 4, ofColor(7, 7, 7, 7));
            r.drawText(font, "A long line of text, longer than the next", 5, 6, ofColor(9, 9, 9, 9));
        } else {
            r.drawCircle(1, 1, 2, ofColor(1, 1, 1, 1));
            r.drawText(font, "Hi", 7, 8, ofColor(3, 3, 3, 3));
            r.drawTexture(shortName, 4, 3, 2, 1, ofColor(2, 2, 2, 2));
        }
    };
    ofRecordingRenderer fresh, used;
    drawFrame(fresh, 1);
    drawFrame(used, 0);
    drawFrame(used, 0);
    drawFrame(used, 1);
    ASSERT_EQ(fresh.records.size(), used.records.size());
    for (std::size_t i = 0; i < fresh.records.size(); ++i) {
        const ofDrawRecord& a = fresh.records[i];
        const ofDrawRecord& b = used.records[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.name, b.name) << i;
        EXPECT_EQ(a.text, b.text) << i;
        EXPECT_EQ(a.textureWidth, b.textureWidth) << i;
        EXPECT_EQ(a.textureHeight, b.textureHeight) << i;
        EXPECT_EQ(a.x, b.x) << i;
        EXPECT_EQ(a.y, b.y) << i;
        EXPECT_EQ(a.w, b.w) << i;
        EXPECT_EQ(a.h, b.h) << i;
        EXPECT_EQ(a.color, b.color) << i;
        EXPECT_EQ(a.blending, b.blending) << i;
    }
}
