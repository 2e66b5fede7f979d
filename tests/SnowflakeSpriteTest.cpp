/*
 * Drives a snowflake by hand through its contact, update and draw calls, with no level or game
 * loop, and checks damage, melting, bounce, score and sounds. A contact changes colour, motion and
 * score at once, while the picture, the fade and the position taken from the body follow at the
 * next update, so the tests call the two in that order. Sounds are read from a play log that all
 * sprites share, which is cleared wherever earlier entries would blur the result.
 */
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "TestData.h"
#include "physics/PhysicsWorld.h"
#include "sprites/BorderSprite.h"
#include "sprites/CollectSprite.h"
#include "sprites/FireSprite.h"
#include "sprites/IceCubeSprite.h"
#include "sprites/ShovelSprite.h"
#include "sprites/SmokeSprite.h"
#include "sprites/SnowTreeSprite.h"
#include "sprites/SnowflakeSprite.h"
#include "sprites/TreeSprite.h"
#include "sprites/VentSprite.h"

using namespace Brinmoor;

namespace {

const char* const snowFrames[] = {"snow4c.png", "snow3hurt2.png", "snow3veryhurt.png"};

class SnowflakeTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        for (const char* name : snowFrames) loadPicture(name, 8, 8);
        loadPicture("hurt_prompt2.png");
    }

    // A snowflake with its body, as the level sets it up.
    SnowflakeSprite& makeSnowflake(int x, int y) {
        // The coordinates given here are also where a melted snowflake starts over. A test that
        // replaces the world must call this again, as the body came from the old one.
        snowflake = SnowflakeSprite(x, y, 8, 8);
        snowflake.body = world.addBody(x, y, 8, 8, 1.0f);
        return snowflake;
    }

    // Sets green alone, without a contact; blue keeps its value, and either of them at 0 is enough
    // to melt.
    void setGreen(int value) { snowflake.green = value; }
    int green() const { return snowflake.green; }

    std::vector<std::string> sounds() const { return ofSoundPlayLog(); }

    // A wave file under a sound's name: long enough to still be playing when
    // the next contact comes.
    void writeSound(const std::string& name, int seconds) {
        testdata::writeWav(root + "/Audio/" + name, seconds);
    }

    // Declared before the snowflake, so it outlives the sprite that uses its body.
    PhysicsWorld world;
    SnowflakeSprite snowflake;
};

// Fails on NaN as well as infinity, the traces that a division by a zero length would leave.
void expectFinite(const Vector& v) {
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
        << v.x << ", " << v.y << ", " << v.z;
}

}  // namespace

// Each hot contact takes 40 from green and blue: 255 - 40 = 215, and so on down to 15 after six.
// The seventh would give -25, is held at 0 and melts the snowflake. Fire and smoke must behave
// alike.
TEST_F(SnowflakeTest, SevenHotContactsMeltAWhiteSnowflake) {
    for (const bool smoky : {false, true}) {
        world = PhysicsWorld();
        SnowflakeSprite& s = makeSnowflake(100, 50);
        FireSprite fire(0, 0, 8, 8);
        SmokeSprite smoke(0, 0, 8, 8);
        GameSprite& hazard = smoky ? static_cast<GameSprite&>(smoke) : fire;

        const int greens[] = {215, 175, 135, 95, 55, 15};
        // From 150 up the picture is 0, from 149 to 51 it is 1. At 15 it blinks, and shows 2 first
        // because the contact has just set blinkTimer to 30.
        const int frames[] = {0, 0, 1, 1, 1, 2};  // after the next update
        for (int i = 0; i < 6; ++i) {
            // A new x for every contact shows that update copies the body's position to the
            // sprite.
            s.body->position = Vector(300 + i, 400, 1);
            s.body->velocity = Vector(0, 10, 0);
            Vector normal(0, -1, 0);
            // The hazard's side takes the colour away, and the snowflake's own onContact then
            // handles the bounce and the melt, so the order of the two calls matters.
            hazard.onContact(normal, &s);
            s.onContact(normal, &hazard);
            EXPECT_EQ(greens[i], green()) << "contact " << i + 1;
            EXPECT_EQ(greens[i], s.blue);
            s.update(i);
            EXPECT_EQ(frames[i], s.frame) << "contact " << i + 1;
            EXPECT_EQ(300 + i, s.x);
        }

        Vector normal(0, -1, 0);
        hazard.onContact(normal, &s);
        // Green at 0 does not melt it yet; that waits for the snowflake's own onContact below.
        EXPECT_EQ(0, green());
        s.onContact(normal, &hazard);
        EXPECT_EQ(255, s.green);
        EXPECT_EQ(255, s.blue);
        // The cached textures outlast the melt, so their green has to be back at 255 as well.
        for (const char* name : snowFrames) EXPECT_EQ(255, TextureCache::getTexture(name).green) << name;
        EXPECT_EQ(0, s.frame);
        EXPECT_EQ(255, s.alpha);
        EXPECT_EQ(100, s.x);
        EXPECT_EQ(50, s.y);
        // The body must return along with the sprite, or the next update would copy the old
        // position back. Its z is 0 here, not the 1 used for the contacts.
        EXPECT_EQ(100.0, s.body->position.x);
        EXPECT_EQ(50.0, s.body->position.y);
        EXPECT_EQ(0.0, s.body->position.z);
        EXPECT_EQ(0.0, s.body->velocity.length());
        EXPECT_EQ(0.0, s.body->momentum.length());
    }
}

TEST_F(SnowflakeTest, PictureFollowsGreenAndBlinksWhenVeryHurt) {
    SnowflakeSprite& s = makeSnowflake(0, 0);
    // The values on either side of each limit: 150 is the last unhurt green, 149 the first hurt
    // one, and 51 the last before blinking.
    const int cases[][2] = {{255, 0}, {150, 0}, {149, 1}, {51, 1}};
    for (const auto& c : cases) {
        setGreen(c[0]);
        s.update(0);
        EXPECT_EQ(c[1], s.frame) << "green " << c[0];
    }
    // From 50 down the very-hurt and hurt pictures take turns, 15 frames each.
    setGreen(50);
    // With the timer run out, the first update shows picture 1 and starts a new round of 30.
    // Updates 1 to 15 then show 2, 16 to 30 show 1, and 61 updates cover two full rounds.
    s.blinkTimer = 0;
    std::vector<int> shown;
    for (int i = 0; i < 61; ++i) {
        s.update(0);
        shown.push_back(s.frame);
    }
    EXPECT_EQ(1, shown[0]);
    for (int i = 1; i < 61; ++i) EXPECT_EQ(((i - 1) / 15) % 2 == 0 ? 2 : 1, shown[i]) << "update " << i;
}

TEST_F(SnowflakeTest, HurtFlashFadesOverTheWindow) {
    SnowflakeSprite& s = makeSnowflake(20, 30);
    FireSprite fire(0, 0, 8, 8);
    Vector normal(0, -1, 0);
    s.onContact(normal, &fire);
    // The timer doubles as the alpha: the first update takes it from 54 to 53 and draws at 53, so
    // the flash fades by one step a frame.
    EXPECT_EQ(54, s.hurtPromptTimer);
    EXPECT_EQ(30, s.blinkTimer);

    s.update(0);
    EXPECT_EQ(53, s.hurtPromptAlpha);
    auto& records = ofGetRecordingRenderer().records;
    // Drops earlier records, so that the count below is that of this draw alone.
    records.clear();
    s.draw(-10, -10);
    ASSERT_EQ(2u, records.size());
    // The flash is drawn first and ignores the camera offset, covering the 960 by 640 window; the
    // snowflake at 20 is moved by -10.
    EXPECT_EQ(0.0f, records[0].x);
    EXPECT_EQ(0.0f, records[0].y);
    EXPECT_EQ(960.0f, records[0].w);
    EXPECT_EQ(640.0f, records[0].h);
    EXPECT_EQ(53, records[0].color.a);
    EXPECT_EQ(10.0f, records[1].x);  // the snowflake itself, with the camera offset

    // One update has been used, so 53 more bring the timer to 0, and the next draw leaves the
    // flash out altogether.
    for (int i = 0; i < 53; ++i) s.update(0);
    EXPECT_EQ(0, s.hurtPromptTimer);
    EXPECT_EQ(0, s.hurtPromptAlpha);
    EXPECT_EQ(255, TextureCache::getTexture("hurt_prompt2.png").alpha) << "the shared picture is left alone";
    records.clear();
    s.draw(0, 0);
    EXPECT_EQ(1u, records.size());
}

// The expected y is the speed times a factor of the other sprite: for speed 5 the border gives 5,
// the ice cube 1 and the tree 3, that is 1, 0.2 and 0.6. The ice cube also leaves no sideways
// part.
TEST_F(SnowflakeTest, BounceUsesTheOtherSpritesCoefficients) {
    BorderSprite border(0, 0, 1, 100, LevelEdge::left);
    IceCubeSprite cube(0, 0, 40, 40);
    TreeSprite tree(0, 0, 40, 40);
    const struct {
        const char* what;
        GameSprite* other;
        Vector velocity;
        Vector momentum;
        bool stops;
    } cases[] = {
        // Speed 5 along (0.6, 0.8): the normal part comes back in full, and
        // 0.1 of the unit direction's tangential part is subtracted.
        {"border", &border, Vector(3, 4, 0), Vector(-0.6 * (1 - 0.9), -5, 0), false},
        {"ice cube", &cube, Vector(3, 4, 0), Vector(0, -1, 0), false},
        {"tree", &tree, Vector(3, 4, 0), Vector(-0.6 * (1 - 0.9), -3, 0), false},
        // Below speed 1 the momentum keeps the bounce but the velocity stops.
        {"slow", &border, Vector(0.3, 0.4, 0), Vector(-0.6 * (1 - 0.9), -0.5, 0), true},
    };
    for (const auto& c : cases) {
        // A new world and body for each case, so no motion is left over from the bounce before.
        world = PhysicsWorld();
        SnowflakeSprite& s = makeSnowflake(0, 0);
        s.body->velocity = c.velocity;
        // Deliberately of length 2. onContact changes the caller's vector, so every case needs its
        // own.
        Vector normal(0, -2, 0);
        s.onContact(normal, c.other);
        EXPECT_EQ(-1.0, normal.y) << c.what << ": the normal is normalised in place";
        EXPECT_DOUBLE_EQ(c.momentum.x, s.body->momentum.x) << c.what;
        EXPECT_DOUBLE_EQ(c.momentum.y, s.body->momentum.y) << c.what;
        EXPECT_EQ(0.0, s.body->momentum.z) << c.what;
        const Vector expectedVelocity = c.stops ? Vector() : c.momentum;
        EXPECT_DOUBLE_EQ(expectedVelocity.x, s.body->velocity.x) << c.what;
        EXPECT_DOUBLE_EQ(expectedVelocity.y, s.body->velocity.y) << c.what;
    }
}

// Both the normal and the velocity are divided by their length somewhere in a bounce; a length of
// 0 has to skip it, or NaN would spread through the body.
TEST_F(SnowflakeTest, ContactWithoutDirectionOrSpeedLeavesTheMotion) {
    SnowflakeSprite& s = makeSnowflake(10, 10);
    BorderSprite border(0, 0, 1, 100, LevelEdge::left);

    // A zero normal (contact point at the very centre) gives no bounce.
    s.body->velocity = Vector(3, 4, 0);
    s.body->momentum = Vector(3, 4, 0);
    Vector none;
    s.onContact(none, &border);
    EXPECT_EQ(3.0, s.body->velocity.x);
    EXPECT_EQ(4.0, s.body->momentum.y);
    expectFinite(none);
    // Nor does a speed whose square underflows to 0.
    s.body->velocity = Vector(1e-200, 0, 0);
    Vector up(0, -1, 0);
    // 1e-200 squared is 1e-400, far below the smallest double, so the length comes out as 0
    // although the velocity is not zero.
    s.onContact(up, &border);
    EXPECT_EQ(1e-200, s.body->velocity.x);
    EXPECT_EQ(4.0, s.body->momentum.y);
    s.body->velocity = Vector(3, 4, 0);
    // A full step and update, because a bad value left in the body might only show once the body
    // is moved.
    world.step();
    s.update(1);
    expectFinite(s.body->position);
    expectFinite(s.body->velocity);
    EXPECT_EQ(10, s.x);

    // At rest nothing moves, but a hot contact still hurts and sounds.
    s.body->velocity = Vector();
    // A copy, so that the contact cannot change what it is compared with.
    const Vector momentum = s.body->momentum;
    FireSprite fire(0, 0, 8, 8);
    Vector normal(0, -1, 0);
    s.onContact(normal, &fire);
    EXPECT_EQ(momentum.y, s.body->momentum.y);
    EXPECT_EQ(0.0, s.body->velocity.length());
    EXPECT_EQ(54, s.hurtPromptTimer);
    // The log holds one entry in all, so the two border contacts above made no sound.
    EXPECT_EQ(std::vector<std::string>{"Audio//ouch.mp3"}, sounds());
}

TEST_F(SnowflakeTest, StarsScoreWithoutBouncingEvenWhenMelted) {
    SnowflakeSprite& s = makeSnowflake(10, 10);
    CollectSprite star(0, 0, 8, 8);
    s.body->velocity = Vector(3, 4, 0);
    s.body->position = Vector(70, 80, 1);
    // Brings x to 70 before green is set to 0, so that a respawn at 10 could not go unnoticed.
    s.update(0);
    setGreen(0);
    Vector normal(0, -1, 0);
    star.onContact(normal, &s);
    s.onContact(normal, &star);
    EXPECT_EQ(100, s.score);
    EXPECT_EQ(3.0, s.body->velocity.x);
    EXPECT_EQ(4.0, s.body->velocity.y);
    EXPECT_EQ(70, s.x);  // not respawned
    EXPECT_EQ(0, green());
    EXPECT_EQ(std::vector<std::string>{"Audio//collectableFirst.mp3"}, sounds());

    // The next contact that is not a star melts it.
    BorderSprite border(0, 0, 1, 100, LevelEdge::left);
    // The border takes no colour itself; this contact melts the snowflake because green was
    // already 0.
    s.onContact(normal, &border);
    EXPECT_EQ(10, s.x);
    EXPECT_EQ(255, green());

    // Blue at 0 melts it as well, whatever green says.
    s.x = 70;
    // x is moved away from the start again, since the melt above has left it at 10 and a second
    // one would not show.
    s.blue = 0;
    s.onContact(normal, &border);
    EXPECT_EQ(10, s.x);
    EXPECT_EQ(255, s.blue);
}

// The gap counts updates between two stars: 20 still continues the chain, 21 starts it afresh.
TEST_F(SnowflakeTest, StarChainContinuesWithinTwentyFrames) {
    const struct {
        int gap;
        const char* second;
    } cases[] = {{1, "Audio//collectableSecond.mp3"},
                 {20, "Audio//collectableSecond.mp3"},
                 {21, "Audio//collectableFirst.mp3"},
                 {100, "Audio//collectableFirst.mp3"}};
    for (const auto& c : cases) {
        // Has no body: update and star contacts have to work without one.
        SnowflakeSprite s(0, 0, 8, 8);
        CollectSprite star(0, 0, 8, 8);
        Vector normal(0, -1, 0);
        s.update(0);
        s.onContact(normal, &star);
        for (int frame = 1; frame <= c.gap; ++frame) s.update(frame);
        // Removes the first star's sound, leaving only the one under test.
        ofSoundPlayLog().clear();
        s.onContact(normal, &star);
        EXPECT_EQ(std::vector<std::string>{c.second}, sounds()) << "gap " << c.gap;
    }
}

TEST_F(SnowflakeTest, StarChainClimbsSevenSoundsAndStaysOnTheLast) {
    SnowflakeSprite s(0, 0, 8, 8);
    CollectSprite star(0, 0, 8, 8);
    Vector normal(0, -1, 0);
    for (int i = 0; i < 9; ++i) {
        s.update(i);
        s.onContact(normal, &star);
        // Climbs a step without an update in between: pass 4 plays the fifth and the sixth sound,
        // and pass 5 reaches the seventh.
        if (i == 4) s.onContact(normal, &star);  // two stars in one frame
    }
    const std::vector<std::string> expected = {
        "Audio//collectableFirst.mp3",   "Audio//collectableSecond.mp3",  "Audio//collectableThird.mp3",
        "Audio//collectableFourth.mp3",  "Audio//collectableFifth.mp3",   "Audio//collectableSixth.mp3",
        "Audio//collectableSeventh.mp3", "Audio//collectableSeventh.mp3", "Audio//collectableSeventh.mp3",
        "Audio//collectableSeventh.mp3"};
    EXPECT_EQ(expected, sounds());
    // Nine passes and the extra star make ten contacts at 100 each; the score goes on rising after
    // the sounds have reached their last step.
    EXPECT_EQ(1000, s.score);
}

TEST_F(SnowflakeTest, EachKindHasItsExclamation) {
    FireSprite fire(0, 0, 8, 8);
    SmokeSprite smoke(0, 0, 8, 8);
    IceCubeSprite cube(0, 0, 8, 8);
    TreeSprite tree(0, 0, 8, 8);
    SnowTreeSprite snowTree(0, 0, 8, 8);
    ShovelSprite shovel(0, 0, 8, 8);
    BorderSprite border(0, 0, 8, 8, LevelEdge::left);
    VentSprite vent(0, 0, 8, 8);
    const struct {
        const char* what;
        GameSprite* other;
        std::vector<std::string> played;
    } cases[] = {
        {"fire", &fire, {"Audio//ouch.mp3"}},
        {"smoke", &smoke, {"Audio//ouch.mp3"}},
        {"ice cube", &cube, {"Audio//refreshing.mp3"}},
        {"tree", &tree, {"Audio//hey.mp3"}},
        {"snow tree", &snowTree, {"Audio//hey.mp3"}},
        {"shovel", &shovel, {"Audio//hey.mp3"}},
        {"border", &border, {}},
        {"vent", &vent, {}},
    };
    SnowflakeSprite s(0, 0, 8, 8);
    for (const auto& c : cases) {
        ofSoundPlayLog().clear();
        s.playContactSound(c.other);
        EXPECT_EQ(c.played, sounds()) << c.what;
    }
}

TEST_F(SnowflakeTest, ExclamationIsNotRestartedWhilePlaying) {
    // Written before the snowflake is made, which must find it loaded. Without a real sound
    // nothing would be playing, and the second call would not be held back.
    writeSound("ouch.mp3", 5);
    SnowflakeSprite s(0, 0, 8, 8);
    ASSERT_TRUE(s.sounds.ouch.isLoaded());
    FireSprite fire(0, 0, 8, 8);
    s.playContactSound(&fire);
    s.playContactSound(&fire);
    EXPECT_EQ(std::vector<std::string>{"Audio//ouch.mp3"}, sounds());
    // Once stopped, the same contact may sound again, which makes the second entry in the log.
    s.sounds.ouch.stop();
    s.playContactSound(&fire);
    EXPECT_EQ(2u, sounds().size());
    s.sounds.ouch.stop();
}

TEST_F(SnowflakeTest, CopiesShareSoundsAndCarryThePlayersState) {
    SnowflakeSprite source(3, 4, 8, 8);
    source.score = 700;
    source.chainStep = 3;
    source.chainTimer = 12;
    source.hurtPromptTimer = 40;
    source.blinkTimer = 7;
    SnowflakeSprite copy;
    // Assigned to an existing sprite, not copy-constructed, as makeSnowflake does it too.
    copy = source;
    EXPECT_EQ(source.id, copy.id);
    EXPECT_FALSE(copy.isPassive);
    EXPECT_EQ(700, copy.score);
    EXPECT_EQ(3, copy.chainStep);
    EXPECT_EQ(12, copy.chainTimer);
    EXPECT_EQ(40, copy.hurtPromptTimer);
    EXPECT_EQ(7, copy.blinkTimer);
    EXPECT_EQ(source.sounds.chain[3].getPath(), copy.sounds.chain[3].getPath());
    // Step 3 counts from 0, so it is the fourth sound of the chain.
    EXPECT_EQ("Audio//collectableFourth.mp3", copy.sounds.chain[3].getPath());
}
