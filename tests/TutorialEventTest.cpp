#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "core/ScreenManager.h"
#include "physics/CollisionSystem.h"
#include "physics/PhysicsWorld.h"
#include "sprites/SnowflakeSprite.h"
#include "sprites/TutorialEvent.h"

using namespace Brinmoor;

namespace {

// Tutorial zones over a game screen, with the snowflake they are made for.
class TutorialEventTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        loadPictures({"fade_overlay.png", "impulse_msg_1.png", "impulse2_msg_1.png", "impulse3_msg_1.png"});
        for (const char* name : {"snow4c.png", "snow3hurt2.png", "snow3veryhurt.png"})
            loadPicture(name, 8, 8);
        m.addScreen(game);
        testing::internal::CaptureStdout();  // the snowflake's sounds are not in the data folder
        snowflake = SnowflakeSprite(100, 100, 8, 8);
        testing::internal::GetCapturedStdout();
        snowflake.body = world.addBody(100, 100, 8, 8, 2.0f);
    }

    void click() {
        in.mousePressed(300, 200);
        m.update(++frame, in);
        in.mouseReleased();
        in.takeClickImpulse(Vector(), Vector());
    }

    ScreenManager m;
    InputState in;
    GameScreen game;
    PhysicsWorld world;
    SnowflakeSprite snowflake;
    int frame = 0;
};

}  // namespace

// An overlay zone shows its text and hint once: staying inside, leaving and
// coming back show nothing more. Kind 0 has text only.
TEST_F(TutorialEventTest, OverlayZonesShowTheirHintOnce) {
    const struct {
        int kind;
        const char* picture;  // first frame of the hint, or none
    } cases[] = {
        {0, nullptr}, {1, "impulse_msg_1.png"}, {2, "impulse2_msg_1.png"}, {3, "impulse3_msg_1.png"}};
    for (const auto& c : cases) {
        TutorialEvent zone(0, 0, 50, 50, "Click to steer", c.kind, &m);
        Vector normal(0, 0, 0);
        zone.onContact(normal, &snowflake);
        ASSERT_EQ((std::vector<GameScreen*>{&game, &zone.pauseScreen}), m.screens) << c.kind;
        EXPECT_EQ("Click to steer", zone.pauseScreen.message);
        zone.onContact(normal, &snowflake);  // still inside
        EXPECT_EQ(2u, m.screens.size()) << c.kind;
        ASSERT_TRUE(TextureCache::contains("fade_overlay.png")) << c.kind << ": the veil survives the set-up";

        ofGetRecordingRenderer().clear();
        m.draw(++frame);
        const auto& drawn = ofGetRecordingRenderer().records;
        ASSERT_EQ(c.picture ? 2u : 1u, drawn.size()) << c.kind;
        EXPECT_EQ("Textures//fade_overlay.png", drawn[0].name);
        if (c.picture) {
            EXPECT_EQ(std::string("Textures//") + c.picture, drawn[1].name);
            EXPECT_EQ(200, drawn[1].x);
            EXPECT_EQ(100, drawn[1].y);
            EXPECT_EQ(200, drawn[1].w);
            EXPECT_EQ(163, drawn[1].h);
        }

        click();
        EXPECT_EQ(std::vector<GameScreen*>{&game}, m.screens) << c.kind;
        zone.onContact(normal, &snowflake);  // back in
        EXPECT_EQ(std::vector<GameScreen*>{&game}, m.screens) << c.kind;
    }
}

TEST_F(TutorialEventTest, UnknownKindsAndAMissingManagerShowNothing) {
    Vector normal(0, 0, 0);
    for (const int kind : {-1, 5}) {
        TutorialEvent zone(0, 0, 50, 50, "Click to steer", kind, &m);
        zone.onContact(normal, &snowflake);
        EXPECT_EQ(1u, m.screens.size()) << kind;
        EXPECT_TRUE(zone.armed) << kind;
    }
    TutorialEvent unattached(0, 0, 50, 50, "Click to steer", 1, nullptr);
    unattached.onContact(normal, &snowflake);
    EXPECT_FALSE(unattached.armed);
}

// The push zone works on every frame of overlap, and only on the momentum
// and velocity.
TEST_F(TutorialEventTest, PushZoneAddsThirtyMomentumPerFrame) {
    TutorialEvent zone(0, 0, 50, 50, "", TutorialEvent::pushKind, &m);
    snowflake.body->momentum = Vector(4, -6, 0);
    Vector normal(0, 0, 0);
    zone.onContact(normal, &snowflake);
    zone.onContact(normal, &snowflake);
    EXPECT_EQ(64.0, snowflake.body->momentum.x);
    EXPECT_EQ(-6.0, snowflake.body->momentum.y);
    EXPECT_EQ(32.0, snowflake.body->velocity.x);
    EXPECT_EQ(-3.0, snowflake.body->velocity.y);
    EXPECT_TRUE(zone.armed);
    EXPECT_EQ(1u, m.screens.size());

    GameSprite bodiless(0, 0, 8, 8, 1);
    zone.onContact(normal, &bodiless);
    zone.onContact(normal, nullptr);
}

// In the collision pass a zone has no pixels to test: it hears of the
// snowflake by its box alone, and the snowflake does not hear of the zone.
TEST_F(TutorialEventTest, CollisionPassReachesOnlyTheZone) {
    TutorialEvent hint(90, 90, 50, 50, "Click to steer", 1, &m);
    TutorialEvent push(80, 80, 80, 80, "", TutorialEvent::pushKind, &m);
    snowflake.body->velocity = Vector(0, 10, 0);
    CollisionSystem system;
    system.addSprite(&snowflake);
    system.addSprite(&hint);
    system.addSprite(&push);
    system.process();
    EXPECT_EQ(2u, m.screens.size());
    EXPECT_EQ(30.0, snowflake.body->momentum.x);
    EXPECT_EQ(15.0, snowflake.body->velocity.x);
    EXPECT_EQ(0.0, snowflake.body->velocity.y) << "the velocity follows the momentum";
    EXPECT_TRUE(ofSoundPlayLog().empty());
}
