/*
 * Draws hint sprites into the recording renderer and compares the recorded rectangle and colour,
 * then steps the intro sprite by its clock alone and reads its frame index. Records pile up from
 * draw to draw, so a count holds only after a clear or when earlier draws are counted in. The
 * hints' pictures are loaded before the sprites that show them are made.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "sprites/IntroSprite.h"
#include "sprites/MessageSprites.h"

using namespace Brinmoor;

// The hints belong to the screen: wherever the camera is, they show at their
// own place, in their texture's colour and opacity rather than the sprite's.
TEST_F(SpriteTest, HintPicturesIgnoreTheCameraAndTakeTheTexturesOpacity) {
    const struct {
        const char* kind;
        // A factory rather than a finished sprite, so that each hint is made inside the loop,
        // after its pictures are loaded.
        std::function<std::unique_ptr<GameSprite>()> make;
        std::vector<std::string> frames;
    } cases[] = {
        {"impulse",
         [] { return std::make_unique<ImpulseMsgSprite>(200, 100, 200, 163); },
         // Without a touch screen, the tap's pictures show a click.
         {"impulse_msg_1_click.png", "impulse_msg_2_click.png", "impulse_msg_3_click.png"}},
        {"smoke",
         [] { return std::make_unique<SmokeMsgSprite>(200, 100, 200, 163); },
         {"impulse2_msg_1.png", "impulse2_msg_2.png", "impulse2_msg_3.png"}},
        {"cube",
         [] { return std::make_unique<CubeMsgSprite>(200, 100, 200, 163); },
         {"impulse3_msg_1.png", "impulse3_msg_2.png", "impulse3_msg_3.png"}},
    };
    for (const auto& c : cases) {
        for (const std::string& name : c.frames) loadPicture(name);
        const std::unique_ptr<GameSprite> hint = c.make();
        EXPECT_EQ(c.frames, hint->frames) << c.kind;
        hint->setAlpha(255);
        // The two opacities differ on purpose: a recorded alpha of 90 can only come from the
        // texture, as the sprite's own is 255.
        TextureCache::getTexture(c.frames[1]).alpha = 90;
        hint->frame = 1;
        ofGetRecordingRenderer().clear();
        hint->draw(-350, 40);
        const auto& drawn = ofGetRecordingRenderer().records;
        ASSERT_EQ(1u, drawn.size()) << c.kind;
        EXPECT_EQ("Textures//" + c.frames[1], drawn[0].name) << c.kind;
        EXPECT_EQ(200, drawn[0].x) << c.kind;
        EXPECT_EQ(100, drawn[0].y) << c.kind;
        EXPECT_EQ(200, drawn[0].w) << c.kind;
        EXPECT_EQ(163, drawn[0].h) << c.kind;
        EXPECT_EQ(ofColor(255, 255, 255, 90), drawn[0].color) << c.kind;
    }
}

TEST_F(SpriteTest, HintWithoutASizeOrAPictureName) {
    loadPicture("impulse_msg_1_click.png", 6, 5);
    ImpulseMsgSprite unsized(200, 100, 0, 163);
    unsized.draw(-350, 40);
    const auto& drawn = ofGetRecordingRenderer().records;
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(0, drawn[0].x) << "the texture's own rectangle";
    EXPECT_EQ(0, drawn[0].y);
    EXPECT_EQ(6, drawn[0].w);
    EXPECT_EQ(5, drawn[0].h);

    // Three names give frames 0 to 2, so frame 3 has no picture and must draw nothing. The
    // reference still sees the live records, and the one counted is the unsized hint's.
    ImpulseMsgSprite past(200, 100, 200, 163);
    past.frame = 3;
    past.draw(0, 0);
    EXPECT_EQ(1u, drawn.size());
}

// A frame duration of 199 holds each slide for 200 frames of the game's
// clock, and the show starts over after the last.
TEST_F(SpriteTest, IntroSlidesLastTwoHundredFramesEach) {
    IntroSprite intro(0, 0, 960, 640);
    EXPECT_EQ((std::vector<std::string>{"intro1.png", "intro2.png", "intro3b.png", "intro4_click.png",
                                        "intro5.png", "intro6.png"}),
              intro.frames)
        << "the fourth slide shows a click, without a touch screen";
    intro.frameDuration = 199;
    // Whole-number division gives the slide: 199 is still slide 0, 200 is slide 1 and 1199 is
    // slide 5, the last.
    for (int now = 0; now < 1200; ++now) {
        intro.update(now);
        ASSERT_EQ(now / 200, intro.frame) << "at " << now;
    }
    intro.update(1200);
    EXPECT_EQ(0, intro.frame);
}
