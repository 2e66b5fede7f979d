// The pictures that show a tap show a click to a player with a mouse, as the
// drawn words say "Click" or "Tap".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InputPictures.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "sprites/IntroSprite.h"
#include "sprites/MessageSprites.h"

using namespace Brinmoor;

namespace {

TEST(InputPicturesTest, ThePicturesOfATapShowAClickWithoutATouchScreen) {
    ofAppHeadlessWindow window;
    ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    const struct {
        const char* picture;
        const char* withMouse;
    } cases[] = {{"intro4.png", "intro4_click.png"},
                 {"impulse_msg_2.png", "impulse_msg_2_click.png"},
                 {"intro3b.png", "intro3b.png"},
                 {"impulse2_msg_1.png", "impulse2_msg_1.png"}};
    for (const bool touch : {false, true}) {
        window.setTouchScreen(touch);
        for (const auto& c : cases)
            EXPECT_EQ(touch ? c.picture : c.withMouse, forPlayersInput(c.picture)) << c.picture;
        EXPECT_EQ(touch ? "intro4.png" : "intro4_click.png", IntroSprite(0, 0, 960, 640).frames[3]);
        EXPECT_EQ(touch ? "impulse_msg_1.png" : "impulse_msg_1_click.png",
                  ImpulseMsgSprite(0, 0, 200, 163).frames[0]);
        // A level's hint that names a tap's picture gets the player's too.
        EXPECT_EQ(touch ? "impulse_msg_1.png" : "impulse_msg_1_click.png",
                  MessageSprite(0, 0, 200, 163, "impulse_msg_1.png").frames[0]);
    }
    window.setTouchScreen(false);
}

}  // namespace
