/*
 * Checks GameSprite through its fields and methods: rounding, the frame timer, the collision box,
 * copying, alpha, tint and drawing. An update feeds the time to the frame timer and, when the
 * sprite has a body, carries the body's position into x and y and from there into the box behind
 * boxMin and boxMax. Those links lead either to the sprite's own storage or to outside endpoints,
 * and the copy tests hinge on that difference. The drawing tests read the recording renderer,
 * which lists draws in call order.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "SpriteTestSupport.h"
#include "physics/PhysicsWorld.h"

using namespace Brinmoor;

namespace {

// A kind with a hook of its own, to see which hook a copy ends up with.
class CountingSprite : public GameSprite {
public:
    using GameSprite::GameSprite;
    void onContact(Vector&, GameSprite*) override { ++contacts; }
    int contacts = 0;
};

}  // namespace

TEST(GameSprite, RoundHalfAwayFromZero) {
    // The two 10.5 rows tell this rule from floor(v + 0.5), which would turn -10.5 into -10. The
    // last three rows hold values no int can represent, where a bare cast is undefined: large ones
    // stop at the int limits and NaN becomes 0.
    const struct {
        double v;
        int expected;
    } cases[] = {{10.5, 11},      {-10.5, -11},     {10.49, 10},
                 {-0.2, 0},       {0.0, 0},         {0.5, 1},
                 {-0.5, -1},      {2.4999, 2},      {-3.7, -4},
                 {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, roundHalfAway(c.v)) << "v = " << c.v;
}

TEST(GameSprite, FrameTimerAdvancesOnceWhenStrictlyPastTheDuration) {
    const struct {
        const char* what;
        int frameCount;
        std::vector<int> nows;
        std::vector<int> frames;
    } cases[] = {
        {"one per update: change on the eleventh",
         3,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 33},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 0}},
        {"first update already past the duration", 3, {25, 26}, {1, 1}},
        {"a jump moves one frame and clears the timer", 3, {100, 110, 111}, {1, 1, 2}},
        {"time going back lowers the timer", 3, {5, 12, 3, 13, 22, 23}, {0, 1, 1, 1, 1, 2}},
        {"one frame stays at 0", 1, {11, 22, 33}, {0, 0, 0}},
        {"no frames stays at 0", 0, {11, 22, 33}, {0, 0, 0}},
    };
    // The duration is 10 and a change needs more than that. In the row where time goes back, the
    // change at 12 clears the timer, 3 takes it to -9, 13 to 1, 22 to exactly 10, which is not
    // enough, and 23 to 11, which moves to frame 2.
    for (const auto& c : cases) {
        // A new sprite for each row starts its timer afresh. With a count of 0, a wrap by
        // remainder would divide by zero.
        GameSprite sprite(0, 0, 10, 10, c.frameCount);
        for (std::size_t i = 0; i < c.nows.size(); ++i) {
            sprite.update(c.nows[i]);
            EXPECT_EQ(c.frames[i], sprite.frame) << c.what << ", update " << i;
        }
    }
}

TEST(GameSprite, FollowsItsBodyAndWritesItsBox) {
    PhysicsWorld world;
    GameSprite sprite(0, 0, 30, 20, 1);
    sprite.body = world.addBody(0, 0, 30, 20, 1.0f);
    // Halves on both axes show that x and y round away from zero, and that the box is built from
    // the rounded corner: 11 + 30 = 41 and -11 + 20 = 9. The z of 1 does not reach the box, whose
    // depth stays 0 to 1.
    sprite.body->position = Vector(10.5, -10.5, 1);
    sprite.update(1);
    EXPECT_EQ(11, sprite.x);
    EXPECT_EQ(-11, sprite.y);
    EXPECT_EQ(11.0f, sprite.boxMin[0].value);
    EXPECT_EQ(-11.0f, sprite.boxMin[1].value);
    EXPECT_EQ(41.0f, sprite.boxMax[0].value);
    EXPECT_EQ(9.0f, sprite.boxMax[1].value);
    EXPECT_EQ(0.0f, sprite.boxMin[2].value);
    EXPECT_EQ(1.0f, sprite.boxMax[2].value);

    // Without a body the sprite keeps the box it had, whatever x says.
    GameSprite still(5, 6, 7, 8, 1);
    // The constructor already wrote the box, so its lower x stays 5 and its upper y 6 + 8 = 14.
    still.x = 500;
    still.update(1);
    EXPECT_EQ(5.0f, still.boxMin[0].value);
    EXPECT_EQ(14.0f, still.boxMax[1].value);
}

TEST(GameSprite, ASpriteIsUnnumberedUntilItsLevelNumbersItAndCopiesKeepTheNumber) {
    GameSprite a(0, 0, 1, 1, 1);
    EXPECT_EQ(-1, a.id);
    a.id = 7;
    GameSprite copy(a);
    GameSprite held;
    held = a;
    EXPECT_EQ(7, copy.id);
    EXPECT_EQ(7, held.id);
}

TEST(GameSprite, AssignmentCopiesTheDataButKeepsTheTargetsKind) {
    PhysicsWorld world;
    CountingSprite source(3, 4, 5, 6, 2);
    source.body = world.addBody(3, 4, 5, 6, 1.0f);
    source.frames = {"a.png", "b.png"};
    source.friction = 0.25;
    source.restitution = 1.0;
    source.alpha = 77;

    // The object's own type stays GameSprite, so the call below runs the base hook and the
    // source's counter stays 0.
    std::unique_ptr<GameSprite> plain = std::make_unique<GameSprite>();
    *plain = source;
    Vector normal;
    plain->onContact(normal, &source);
    EXPECT_EQ(0, source.contacts);
    EXPECT_EQ(source.id, plain->id);
    EXPECT_EQ(source.body, plain->body);
    EXPECT_EQ(source.frames, plain->frames);
    EXPECT_EQ(0.25, plain->friction);
    EXPECT_EQ(1.0, plain->restitution);
    EXPECT_EQ(77, plain->alpha);

    CountingSprite target(0, 0, 1, 1, 1);
    // Assigning through the base reference replaces just the GameSprite part; the override and
    // contacts stay, so the count goes from 0 to 1.
    GameSprite& asBase = target;
    asBase = GameSprite(9, 9, 9, 9, 1);
    asBase.onContact(normal, nullptr);
    EXPECT_EQ(1, target.contacts);
}

TEST(GameSprite, CopyOfAnUnregisteredSpriteWritesItsOwnBox) {
    GameSprite held;
    {
        PhysicsWorld world;
        GameSprite temporary(1, 2, 3, 4, 1);
        held = temporary;
        // Changed after the copy, so a box still shared with the temporary would show 100 in place
        // of 1.
        temporary.x = 100;
        temporary.writeBox();
    }
    // The temporary is gone; the copy's links must not lead into it.
    EXPECT_EQ(1.0f, held.boxMin[0].value);
    EXPECT_EQ(6.0f, held.boxMax[1].value);
    held.x = 50;
    held.writeBox();
    EXPECT_EQ(50.0f, held.boxMin[0].value);
    EXPECT_EQ(53.0f, held.boxMax[0].value);

    // A registered sprite's links lead into the collision system's proxy,
    // and a copy shares them.
    Endpoint lower[3], upper[3];
    GameSprite registered(0, 0, 10, 10, 1);
    // From here the links point outside the sprite. Assignment has to tell the two situations
    // apart: links into the source's own box are redirected to the target's, links to outside
    // endpoints are kept as they are.
    registered.boxMin = lower;
    registered.boxMax = upper;
    GameSprite copy;
    copy = registered;
    EXPECT_EQ(lower, copy.boxMin);
    EXPECT_EQ(upper, copy.boxMax);
}

TEST(GameSprite, SetAlphaClamps) {
    GameSprite sprite(0, 0, 1, 1, 1);
    const int cases[][2] = {{-5, 0}, {0, 0}, {128, 128}, {255, 255}, {300, 255}};
    for (const auto& c : cases) {
        sprite.setAlpha(c[0]);
        EXPECT_EQ(c[1], sprite.alpha) << c[0];
    }
}

TEST_F(SpriteTest, TintIsTheSpritesOwnAndLeavesTheSharedPicturesAlone) {
    loadPictures({"s0.png", "s1.png"});
    GameSprite hot(0, 0, 4, 4, 1);
    hot.frames = {"s0.png", "s1.png"};
    GameSprite cool = hot;

    hot.tint(0, -40, -40, 0);
    EXPECT_EQ(255, hot.red);
    EXPECT_EQ(215, hot.green);
    EXPECT_EQ(215, hot.blue);
    EXPECT_EQ(255, cool.green) << "a copy keeps a heat of its own";
    for (const char* name : {"s0.png", "s1.png"})
        EXPECT_EQ(255, TextureCache::getTexture(name).green) << name;

    // Green falls from 215 to 15 in five steps and reaches 0 on the sixth; the other four show
    // that it stays there and does not wrap.
    for (int i = 0; i < 10; ++i) hot.tint(0, -40, -40, 0);
    EXPECT_EQ(0, hot.green);
    EXPECT_EQ(0, hot.blue);
    hot.alpha = 100;
    hot.tint(0, 0, 0, -30);
    EXPECT_EQ(70, hot.alpha);
    hot.tint(255, 255, 255, 255);
    EXPECT_EQ(255, hot.green);
    EXPECT_EQ(255, hot.blue);
    EXPECT_EQ(255, hot.alpha);

    // Each is drawn with its own tint from the same picture.
    hot.tint(0, -55, 0, 0);
    hot.frame = 1;
    hot.draw(0, 0);
    cool.draw(0, 0);
    const auto& records = ofGetRecordingRenderer().records;
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("Textures//s1.png", records[0].name);
    EXPECT_EQ(ofColor(255, 200, 255, 255), records[0].color);
    EXPECT_EQ(ofColor(255, 255, 255, 255), records[1].color);
}

TEST_F(SpriteTest, DrawUsesTheSpriteRectangleOrTheTexturesOwn) {
    loadPicture("pic.png", 8, 6);
    GameSprite sized(10, 20, 30, 40, 1);
    sized.frames = {"pic.png"};
    sized.alpha = 90;
    sized.green = 100;
    // A width of 0 is enough to select the texture's own rectangle; the height of 40 is then
    // ignored too.
    GameSprite natural(10, 20, 0, 40, 1);
    natural.frames = {"pic.png"};
    natural.alpha = 90;
    natural.green = 100;
    GameSprite bare(10, 20, 30, 40, 1);  // a border: no frames, nothing drawn

    sized.draw(-5, 7);
    natural.draw(-5, 7);
    bare.draw(-5, 7);
    const auto& records = ofGetRecordingRenderer().records;
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(5.0f, records[0].x);
    EXPECT_EQ(27.0f, records[0].y);
    EXPECT_EQ(30.0f, records[0].w);
    EXPECT_EQ(40.0f, records[0].h);
    EXPECT_EQ(ofColor(255, 100, 255, 90), records[0].color);
    // The texture's own place, size and alpha; the offset is not applied.
    EXPECT_EQ(0.0f, records[1].x);
    EXPECT_EQ(0.0f, records[1].y);
    EXPECT_EQ(8.0f, records[1].w);
    EXPECT_EQ(6.0f, records[1].h);
    // Green still comes from the sprite, but its alpha of 90 is left out.
    EXPECT_EQ(ofColor(255, 100, 255, 255), records[1].color);
}
