#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "sprites/NorthPoleSprite.h"
#include "sprites/SnowflakeSprite.h"

using namespace Brinmoor;

namespace {

const char* const completeSound = "Audio//level-completed.mp3";

// The goal and the level's queue of events. The sound file is not there: it
// never keeps playing, so only the pole itself can stop a second play.
class NorthPoleTest : public SpriteTest {
protected:
    NorthPoleSprite pole(bool alternate, LevelEvents* queue) {
        testing::internal::CaptureStdout();
        NorthPoleSprite p(500, 300, 60, 120, alternate, queue);
        testing::internal::GetCapturedStdout();
        return p;
    }

    LevelEvents events;
    GameSprite touching{500, 250, 8, 8, 1};
};

}  // namespace

TEST_F(NorthPoleTest, TwoPicturesBounceLikeAnyObstacle) {
    EXPECT_EQ(std::vector<std::string>{"polefs.png"}, pole(false, &events).frames);
    const NorthPoleSprite alternate = pole(true, &events);
    EXPECT_EQ(std::vector<std::string>{"polefs2.png"}, alternate.frames);
    EXPECT_EQ(0.6, alternate.restitution);
    EXPECT_EQ(0.9, alternate.friction);
}

// The snowflake touches the pole for several frames as it bounces off; the
// goal is reached, with the snowflake's score, and the sound plays with the
// first of them only.
TEST_F(NorthPoleTest, OnlyTheFirstTouchCompletesTheLevel) {
    testing::internal::CaptureStdout();  // the snowflake's sounds are not there either
    SnowflakeSprite flake(500, 250, 8, 8);
    testing::internal::GetCapturedStdout();
    flake.score = 700;
    NorthPoleSprite goal = pole(false, &events);
    Vector normal(0, -1, 0);
    goal.onContact(normal, &flake);
    goal.onContact(normal, &flake);
    const std::vector<LevelEvent> raised = events.take();
    ASSERT_EQ(1u, raised.size());
    EXPECT_EQ(LevelEvent::Kind::goalReached, raised[0].kind);
    EXPECT_EQ(700, raised[0].score);
    EXPECT_EQ(std::vector<std::string>{completeSound}, ofSoundPlayLog());
    goal.onContact(normal, &touching);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(std::vector<std::string>{completeSound}, ofSoundPlayLog());
}

TEST_F(NorthPoleTest, WithoutAQueueOnlyTheSoundPlays) {
    NorthPoleSprite goal = pole(false, nullptr);
    Vector normal(0, -1, 0);
    goal.onContact(normal, &touching);
    EXPECT_EQ(std::vector<std::string>{completeSound}, ofSoundPlayLog());
    EXPECT_FALSE(goal.armed);
}
