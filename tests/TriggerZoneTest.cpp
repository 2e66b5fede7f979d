#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "core/ScreenManager.h"
#include "physics/CollisionSystem.h"
#include "physics/PhysicsWorld.h"
#include "sprites/SnowflakeSprite.h"
#include "sprites/TriggerZone.h"
#include "world/ContactRules.h"

using namespace Brinmoor;

namespace {

// Tutorial zones over a game screen, with the snowflake they are made for and
// the level's queue of events they raise into.
class TriggerZoneTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        loadPictures(
            {"fade_overlay.png", "impulse_msg_1_click.png", "impulse2_msg_1.png", "impulse3_msg_1.png"});
        for (const char* name : {"snow4c.png", "snow3hurt2.png", "snow3veryhurt.png"})
            loadPicture(name, 8, 8);
        m.addScreen(game);
        m.applyChanges();
        testing::internal::CaptureStdout();  // the snowflake's sounds are not in the data folder
        snowflake = SnowflakeSprite(100, 100, 8, 8);
        testing::internal::GetCapturedStdout();
        snowflake.body = world.addBody(100, 100, 8, 8, 2.0f);
    }

    ScreenManager m;
    GameScreen game;
    LevelEvents events;
    PhysicsWorld world;
    SnowflakeSprite snowflake;
    int frame = 0;
};

}  // namespace

// An overlay zone raises its hint once, with its text and picture: staying
// inside, leaving and coming back raise nothing more. A level's own hint has
// text only, or the one picture it names; the tutorial's kinds keep theirs.
TEST_F(TriggerZoneTest, OverlayZonesRaiseTheirHintOnce) {
    using Kind = TriggerZone::Kind;
    const struct {
        Kind kind;
        const char* own;      // the picture the zone names, or none
        const char* picture;  // first frame of the hint, or none
    } cases[] = {{Kind::hint, nullptr, nullptr},
                 {Kind::hint, "impulse3_msg_1.png", "impulse3_msg_1.png"},
                 {Kind::tapHint, nullptr, "impulse_msg_1_click.png"},  // no touch screen: a click
                 {Kind::hotHint, nullptr, "impulse2_msg_1.png"},
                 {Kind::cubeHint, "impulse_msg_1.png", "impulse3_msg_1.png"}};
    for (const auto& c : cases) {
        TriggerZone zone(0, 0, 50, 50, "Click to steer", c.kind, &events);
        if (c.own) zone.picture = c.own;
        Vector normal(0, 0, 0);
        zone.onContact(normal, &snowflake);
        zone.onContact(normal, &snowflake);  // still inside
        std::vector<LevelEvent> raised = events.take();
        ASSERT_EQ(1u, raised.size()) << static_cast<int>(c.kind);
        EXPECT_EQ(LevelEvent::Kind::hintEntered, raised[0].kind);
        EXPECT_EQ("Click to steer", raised[0].text);
        const GameSprite& picture = raised[0].picture;
        if (c.picture) {
            ASSERT_FALSE(picture.frames.empty()) << static_cast<int>(c.kind);
            EXPECT_EQ(c.picture, picture.frames[0]);
            EXPECT_EQ(200, picture.x);
            EXPECT_EQ(100, picture.y);
            EXPECT_EQ(200, picture.width);
            EXPECT_EQ(163, picture.height);
        } else {
            EXPECT_TRUE(picture.frames.empty()) << static_cast<int>(c.kind);
        }
        zone.onContact(normal, &snowflake);  // back in
        EXPECT_TRUE(events.empty()) << static_cast<int>(c.kind);
        EXPECT_TRUE(m.screens == std::vector<GameScreen*>{&game}) << "a sprite opens no screen";
    }
}

TEST_F(TriggerZoneTest, UnknownKindsAndAMissingQueueRaiseNothing) {
    Vector normal(0, 0, 0);
    for (const int kind : {-1, 5}) {
        TriggerZone zone(0, 0, 50, 50, "Click to steer", static_cast<TriggerZone::Kind>(kind), &events);
        zone.onContact(normal, &snowflake);
        EXPECT_TRUE(events.empty()) << kind;
        EXPECT_TRUE(zone.armed) << kind;
    }
    TriggerZone unattached(0, 0, 50, 50, "Click to steer", TriggerZone::Kind::tapHint, nullptr);
    unattached.onContact(normal, &snowflake);
    EXPECT_FALSE(unattached.armed);
}

// The push zone works on every frame of overlap, and only on the momentum
// and velocity.
TEST_F(TriggerZoneTest, PushZoneAddsThirtyMomentumPerFrame) {
    TriggerZone zone(0, 0, 50, 50, "", TriggerZone::Kind::push, &events);
    snowflake.body->momentum = Vector(4, -6, 0);
    Vector normal(0, 0, 0);
    zone.onContact(normal, &snowflake);
    zone.onContact(normal, &snowflake);
    EXPECT_EQ(64.0, snowflake.body->momentum.x);
    EXPECT_EQ(-6.0, snowflake.body->momentum.y);
    EXPECT_EQ(32.0, snowflake.body->velocity.x);
    EXPECT_EQ(-3.0, snowflake.body->velocity.y);
    EXPECT_TRUE(zone.armed);
    EXPECT_TRUE(events.empty());

    GameSprite bodiless(0, 0, 8, 8, 1);
    zone.onContact(normal, &bodiless);
    zone.onContact(normal, nullptr);
}

// In the collision pass a zone has no pixels to test: it hears of the
// snowflake by its box alone, and the snowflake does not hear of the zone.
TEST_F(TriggerZoneTest, CollisionPassReachesOnlyTheZone) {
    TriggerZone hint(90, 90, 50, 50, "Click to steer", TriggerZone::Kind::tapHint, &events);
    TriggerZone push(80, 80, 80, 80, "", TriggerZone::Kind::push, &events);
    snowflake.body->velocity = Vector(0, 10, 0);
    // Numbered as a level numbers them: the snowflake first.
    snowflake.id = 0;
    hint.id = 1;
    push.id = 2;
    CollisionSystem system;
    system.addCollider(&snowflake);
    system.addCollider(&hint);
    system.addCollider(&push);
    ContactRules::resolve(system);
    EXPECT_EQ(1u, events.take().size());
    EXPECT_EQ(30.0, snowflake.body->momentum.x);
    EXPECT_EQ(15.0, snowflake.body->velocity.x);
    EXPECT_EQ(0.0, snowflake.body->velocity.y) << "the velocity follows the momentum";
    EXPECT_TRUE(ofSoundPlayLog().empty());
}
