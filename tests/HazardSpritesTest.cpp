/*
 * Checks the kinds of sprite a level is made of. A table drives each kind through its animation
 * and compares its pictures and bounce coefficients; single tests then follow the smoke's rise,
 * the cloud's opacity and what a contact changes. The contact tests call onContact directly, so no
 * collision has to happen, and read the result from the snowflake's colours, start point and body
 * or from the touched sprite's flag. Heat shows as lost green and blue, counted down from 255.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "physics/PhysicsWorld.h"
#include "sprites/BorderSprite.h"
#include "sprites/CabinSprite.h"
#include "sprites/CloudSprite.h"
#include "sprites/CollectSprite.h"
#include "sprites/FireSprite.h"
#include "sprites/IceCubeSprite.h"
#include "sprites/Kid1cSprite.h"
#include "sprites/Kid2Sprite.h"
#include "sprites/Kid3Sprite.h"
#include "sprites/Kid4Sprite.h"
#include "sprites/ShovelSprite.h"
#include "sprites/SmokeSprite.h"
#include "sprites/SnowTreeSprite.h"
#include "sprites/SnowflakeSprite.h"
#include "sprites/TreeSprite.h"
#include "sprites/VentSprite.h"

using namespace Brinmoor;

namespace {

using Maker = std::function<std::unique_ptr<GameSprite>()>;

// Returns a factory rather than a sprite, so one table can hold kinds of different types and build
// each when its row is run. It suits kinds with the four-number constructor; the border also needs
// an edge and brings its own lambda.
template <typename T>
Maker make() {
    return [] { return std::make_unique<T>(10, 500, 20, 30); };
}

class HazardTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        loadPictures({"snow4c.png", "snow3hurt2.png", "snow3veryhurt.png", "hurt_prompt2.png"});
    }
};

}  // namespace

// Pictures, animation pace and bounce coefficients of every kind: the pace
// is how many once-per-frame updates each picture stays.
TEST(SpriteKinds, FramesPaceAndCoefficients) {
    const struct {
        const char* kind;
        Maker maker;
        std::vector<std::string> frames;
        // One more than the timer's duration, since a picture changes when the time is strictly
        // past it: 11 means a duration of 10.
        int pace;
        double restitution;
        double friction;
    } cases[] = {
        {"fire", make<FireSprite>(), {"firefs.png", "fire2fs.png", "fire3fs.png"}, 11, 1.0, 0.9},
        {"smoke", make<SmokeSprite>(), {"smoke1.png", "smoke2.png", "smoke3.png"}, 41, 1.0, 0.9},
        {"shovel", make<ShovelSprite>(), {"shovel.png"}, 11, 1.0, 0.9},
        {"star", make<CollectSprite>(), {"star.png", "star2.png"}, 6, 0.6, 0.9},
        {"ice cube", make<IceCubeSprite>(), {"icesmall.png"}, 11, 0.2, 1.0},
        {"kid 1", make<Kid1cSprite>(), {"kid1c.png"}, 11, 0.6, 0.9},
        {"kid 2", make<Kid2Sprite>(), {"kid2.png"}, 11, 0.6, 0.9},
        {"kid 3", make<Kid3Sprite>(), {"kid3.png"}, 11, 0.6, 0.9},
        {"kid 4", make<Kid4Sprite>(), {"kid4.png"}, 11, 0.6, 0.9},
        {"cabin", make<CabinSprite>(), {"cabin.png"}, 11, 0.6, 0.9},
        {"tree", make<TreeSprite>(), {"tree.png"}, 11, 0.6, 0.9},
        {"snow tree", make<SnowTreeSprite>(), {"snowtree.png"}, 11, 0.6, 0.9},
        {"vent", make<VentSprite>(), {"fan1.png", "fan2.png", "fan3.png"}, 11, 1.0, 0.9},
        {"cloud", make<CloudSprite>(), {"cloudfix.png"}, 11, 0.6, 0.9},
        {"border",
         [] { return std::make_unique<BorderSprite>(10, 500, 20, 30, LevelEdge::top); },
         {},
         11,
         1.0,
         0.9},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<GameSprite> sprite = c.maker();
        EXPECT_EQ(c.frames, sprite->frames) << c.kind;
        EXPECT_EQ(c.restitution, sprite->restitution) << c.kind;
        EXPECT_EQ(c.friction, sprite->friction) << c.kind;
        EXPECT_TRUE(sprite->isPassive) << c.kind;
        // The border has no pictures; counting it as one keeps the remainder below from dividing
        // by zero and expects frame 0 throughout.
        const int pictures = std::max<int>(1, static_cast<int>(c.frames.size()));
        // Two full cycles, so the wrap is seen twice. For the fire that is 66 updates: 10 / 11
        // gives frame 0, 11 / 11 gives frame 1, and 33 / 11 = 3 wraps to 0.
        for (int now = 1; now <= 2 * pictures * c.pace; ++now) {
            sprite->update(now);
            ASSERT_EQ((now / c.pace) % pictures, sprite->frame) << c.kind << " at " << now;
        }
    }
}

TEST(SpriteKinds, SmokeRisesInA120FrameCycleWithItsBox) {
    SmokeSprite smoke(40, 500, 20, 30);
    std::vector<int> seen;
    // Each update lifts the smoke by one from 500. Update 119 shows 381; update 120 would reach
    // topY, 380, and shows 500 again, so 380 itself is never seen. Index i in seen holds update i
    // + 1.
    for (int now = 1; now <= 240; ++now) {
        smoke.update(now);
        seen.push_back(smoke.y);
        // No body was given here, yet the box follows y on every update; a plain GameSprite would
        // keep its old one.
        ASSERT_EQ(static_cast<float>(smoke.y), smoke.boxMin[1].value) << now;
        ASSERT_EQ(static_cast<float>(smoke.y + 30), smoke.boxMax[1].value) << now;
        ASSERT_EQ(40.0f, smoke.boxMin[0].value);
        ASSERT_EQ(60.0f, smoke.boxMax[0].value);
    }
    EXPECT_EQ(499, seen[0]);
    EXPECT_EQ(381, seen[118]);
    EXPECT_EQ(500, seen[119]);
    EXPECT_EQ(499, seen[120]);
    EXPECT_EQ(500, seen[239]);
    EXPECT_EQ(380, smoke.topY);
}

TEST_F(SpriteTest, CloudAlwaysDrawsAtOpacity110) {
    loadPicture("cloudfix.png");
    CloudSprite cloud(-100, 0, 128, 64);
    cloud.setAlpha(255);
    cloud.draw(-20, 0);
    const auto& records = ofGetRecordingRenderer().records;
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(110, records[0].color.a);
    EXPECT_EQ(-120.0f, records[0].x);
}

TEST_F(HazardTest, HotObstaclesTakeFortyAndSmokeAlignsVelocity) {
    PhysicsWorld world;
    SnowflakeSprite snowflake(0, 0, 4, 4);
    snowflake.body = world.addBody(0, 0, 4, 4, 1.0f);
    // Only the momentum is set, so the velocity stays 0 until something brings it in line. With a
    // mass of 1 the two are equal, which is why the smoke contact gives exactly 3 and -7.
    snowflake.body->momentum = Vector(3, -7, 0);
    FireSprite fire(0, 0, 4, 4);
    SmokeSprite smoke(0, 0, 4, 4);
    Vector normal(0, -1, 0);

    fire.onContact(normal, &snowflake);
    EXPECT_EQ(215, snowflake.green);
    EXPECT_EQ(215, snowflake.blue);
    EXPECT_EQ(255, snowflake.red);
    EXPECT_EQ(255, TextureCache::getTexture("snow4c.png").green) << "the shared picture stays white";
    EXPECT_EQ(0.0, snowflake.body->velocity.x);  // the fire leaves the motion alone

    smoke.onContact(normal, &snowflake);
    EXPECT_EQ(175, snowflake.green);
    EXPECT_EQ(3.0, snowflake.body->velocity.x);
    EXPECT_EQ(-7.0, snowflake.body->velocity.y);

    // Whatever the hooks put on the force accumulator does not move the body.
    PhysicsWorld untouched;
    // A twin in a world of its own, since in the same one the two bodies would overlap. Its
    // velocity is set by hand to match what the smoke did to the other, so one step from equal
    // states must end in equal states.
    RigidBody* reference = untouched.addBody(0, 0, 4, 4, 1.0f);
    reference->momentum = Vector(3, -7, 0);
    reference->velocity = Vector(3, -7, 0);
    world.step();
    untouched.step();
    EXPECT_EQ(reference->momentum.y, snowflake.body->momentum.y);
    EXPECT_EQ(reference->position.y, snowflake.body->position.y);
}

TEST_F(HazardTest, IceCubeCoolsAndMovesTheRespawnPoint) {
    SnowflakeSprite snowflake(5, 6, 4, 4);
    FireSprite fire(0, 0, 4, 4);
    IceCubeSprite cube(300, 200, 40, 40);
    Vector normal(0, -1, 0);
    for (int i = 0; i < 3; ++i) fire.onContact(normal, &snowflake);
    EXPECT_EQ(135, snowflake.green);

    snowflake.x = 310;
    snowflake.y = 150;
    // The cube gives back 2 per contact and takes the snowflake's own position as the new start,
    // not the cube's corner at 300, 200.
    cube.onContact(normal, &snowflake);
    EXPECT_EQ(137, snowflake.green);
    EXPECT_EQ(137, snowflake.blue);
    EXPECT_TRUE(cube.touched);
    EXPECT_EQ(310, snowflake.startX);
    EXPECT_EQ(150, snowflake.startY);

    // The cube is still marked touched from the first contact, and the start point moves all the
    // same.
    snowflake.x = 330;
    cube.onContact(normal, &snowflake);
    EXPECT_EQ(330, snowflake.startX);

    // Cooling stops at white.
    for (int i = 0; i < 100; ++i) cube.onContact(normal, &snowflake);
    // From 139 it takes 58 contacts to reach 255; the rest show that the limit holds.
    EXPECT_EQ(255, snowflake.green);

    // Drawing clears the flag, so a touch lasts until the next draw.
    cube.draw(0, 0);
    EXPECT_FALSE(cube.touched);
}

TEST_F(SpriteTest, IceCubeCarriesItsBubble) {
    IceCubeSprite cube(300, 200, 40, 40);
    // For this cube the bubble sits 30 to the right of its corner and 60 above it.
    EXPECT_EQ(330, cube.refreshing.x);
    EXPECT_EQ(140, cube.refreshing.y);
    EXPECT_EQ(35, cube.refreshing.width);
    EXPECT_EQ(27, cube.refreshing.height);
    EXPECT_EQ(std::vector<std::string>{"aah.png"}, cube.refreshing.frames);
}

TEST(SpriteKinds, StarMarksItselfCollected) {
    CollectSprite star(0, 0, 10, 10);
    GameSprite toucher(0, 0, 10, 10, 1);
    Vector normal;
    EXPECT_FALSE(star.collected);
    // The toucher is a plain sprite, so being collected does not depend on a snowflake.
    star.onContact(normal, &toucher);
    EXPECT_TRUE(star.collected);
}
