#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "core/ScreenManager.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;

namespace {

const char* const completeSound = "Audio//level-completed.mp3";

// The goal over a game screen. The sound file is not there: it never keeps
// playing, so only the pole itself can stop a second play.
class NorthPoleTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        m.addScreen(game);
    }

    NorthPoleSprite pole(bool alternate, ScreenManager* manager) {
        testing::internal::CaptureStdout();
        NorthPoleSprite p(500, 300, 60, 120, alternate, manager);
        testing::internal::GetCapturedStdout();
        return p;
    }

    ScreenManager m;
    GameScreen game;
    GameSprite snowflake{500, 250, 8, 8, 1};
};

}  // namespace

TEST_F(NorthPoleTest, TwoPicturesBounceLikeAnyObstacle) {
    EXPECT_EQ(std::vector<std::string>{"polefs.png"}, pole(false, &m).frames);
    const NorthPoleSprite alternate = pole(true, &m);
    EXPECT_EQ(std::vector<std::string>{"polefs2.png"}, alternate.frames);
    EXPECT_EQ(0.6, alternate.restitution);
    EXPECT_EQ(0.9, alternate.friction);
    EXPECT_EQ("Level Complete", alternate.levelCompleteScreen.message);
}

// The snowflake touches the pole for several frames as it bounces off; the
// overlay and the sound come with the first of them only.
TEST_F(NorthPoleTest, OnlyTheFirstTouchCompletesTheLevel) {
    NorthPoleSprite goal = pole(false, &m);
    Vector normal(0, -1, 0);
    goal.onContact(normal, &snowflake);
    ASSERT_EQ((std::vector<GameScreen*>{&game, &goal.levelCompleteScreen}), m.screens);
    EXPECT_EQ(std::vector<std::string>{completeSound}, ofSoundPlayLog());
    goal.onContact(normal, &snowflake);
    m.removeScreen(goal.levelCompleteScreen);
    goal.onContact(normal, &snowflake);
    EXPECT_EQ(std::vector<GameScreen*>{&game}, m.screens);
    EXPECT_EQ(std::vector<std::string>{completeSound}, ofSoundPlayLog());
}

TEST_F(NorthPoleTest, WithoutAManagerOnlyTheSoundPlays) {
    NorthPoleSprite goal = pole(false, nullptr);
    Vector normal(0, -1, 0);
    goal.onContact(normal, &snowflake);
    EXPECT_EQ(std::vector<std::string>{completeSound}, ofSoundPlayLog());
    EXPECT_FALSE(goal.armed);
}
