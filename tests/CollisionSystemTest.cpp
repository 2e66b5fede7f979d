#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/TextureCache.h"
#include "physics/CollisionSystem.h"
#include "physics/RigidBody.h"
#include "platform/ofImage.h"
#include "platform/ofUtils.h"
#include "sprites/BorderSprite.h"
#include "sprites/CollectSprite.h"
#include "sprites/GameSprite.h"
#include "sprites/SnowflakeSprite.h"
#include "world/ContactRules.h"

using namespace Brinmoor;

namespace {

struct Contact {
    int self;
    int other;
    Vector normal;
};

std::vector<Contact>& contactLog() {
    static std::vector<Contact> log;
    return log;
}

// The number of the next sprite a test builds: a level numbers its sprites
// in the order it builds them, and the tests do the same.
int& nextId() {
    static int next = 0;
    return next;
}

// Any sprite kind whose hook only writes down what it was told.
template <class Kind>
class Recording : public Kind {
public:
    template <class... Args>
    explicit Recording(Args&&... args) : Kind(std::forward<Args>(args)...) {
        this->id = nextId()++;
    }
    void onContact(Vector& normal, GameSprite* other) override {
        contactLog().push_back({this->id, other->id, normal});
    }
};

using Obstacle = Recording<GameSprite>;
using Flake = Recording<SnowflakeSprite>;
using Wall = Recording<BorderSprite>;
using Star = Recording<CollectSprite>;

// Obstacles and the player as the level has them, with pictures from PNG
// files in a data folder of the test's own.
class CollisionSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        previousRoot = ofGetDataPathRoot();
        char pattern[] = "/tmp/brinmoor_collide_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        root = pattern;
        std::filesystem::create_directories(root + "/Textures");
        ofSetDataPathRoot(root);
        TextureCache::reset();
        TextureCache::setBasePath("Textures//");
        nextId() = 0;
        contactLog().clear();
        picture("solid.png", 4, 4, [](int, int) { return 255; });
    }

    void TearDown() override {
        contactLog().clear();
        TextureCache::reset();
        nextId() = 0;
        ofSetDataPathRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    // Writes a picture with the given alpha per pixel and loads it.
    void picture(const std::string& name, int width, int height, const std::function<int(int, int)>& alpha) {
        ofPixels pixels;
        pixels.allocate(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.setColor(x, y, ofColor(90, 120, 150, alpha(x, y)));
        ASSERT_TRUE(ofSavePngFile(root + "/Textures/" + name, pixels));
        TextureCache::loadTexture(name);
    }

    // The one sprite that is not passive, with a body where the sprite is.
    std::unique_ptr<Obstacle> player(int x, int y, int w, int h, const char* frame = "solid.png") {
        auto s = std::make_unique<Obstacle>(x, y, w, h, 1);
        s->frames = {frame};
        s->isPassive = false;
        attachBody(*s);
        return s;
    }

    void attachBody(GameSprite& s, Vector velocity = Vector()) {
        bodies.push_back(std::make_unique<RigidBody>());
        bodies.back()->mass = 1;
        bodies.back()->position = Vector(s.x, s.y, 1);
        bodies.back()->velocity = velocity;
        s.body = bodies.back().get();
    }

    std::unique_ptr<Obstacle> obstacle(int x, int y, int w, int h, const char* frame = "solid.png") {
        auto s = std::make_unique<Obstacle>(x, y, w, h, 1);
        s->frames = {frame};
        return s;
    }

    static void expectNormal(const Vector& expected, const Vector& actual, const std::string& what) {
        EXPECT_NEAR(expected.x, actual.x, 1e-12) << what;
        EXPECT_NEAR(expected.y, actual.y, 1e-12) << what;
        EXPECT_EQ(0, actual.z) << what;
    }

    std::vector<std::unique_ptr<RigidBody>> bodies;
    std::string root;
    std::string previousRoot;
};

// The contact is the first pixel, column by column, that is solid (alpha 200
// and up) in both pictures as drawn; the normal points from it to the
// player's centre, and both hear of it, the later-made sprite first.
TEST_F(CollisionSystemTest, PixelsDecideContactAndNormal) {
    picture("clear.png", 4, 4, [](int, int) { return 0; });
    picture("alpha199.png", 4, 4, [](int, int) { return 199; });
    picture("alpha200.png", 4, 4, [](int, int) { return 200; });
    picture("rightHalf.png", 8, 8, [](int x, int) { return x >= 4 ? 255 : 0; });
    picture("dot.png", 2, 2, [](int x, int y) { return x == 0 && y == 0 ? 255 : 0; });
    // The obstacle is 8 by 8; the player is 8 by 8 at (10, 10), centre (14, 14).
    struct Case {
        const char* what;
        const char* frame;
        int x, y;
        Vector velocity;
        bool touch;
        Vector normal;
    };
    // Normals from the contact point to (14, 14).
    const Vector from12x11 = Vector(2, 3, 0) / std::sqrt(13.0);
    const Vector from16x10 = Vector(-2, 4, 0) / std::sqrt(20.0);
    const Vector from10x10 = Vector(1, 1, 0) / std::sqrt(2.0);
    // clang-format off
    const Case cases[] = {
        {"solid on solid: top-left of the overlap", "solid.png",     12, 11, {},        true,  from12x11},
        {"transparent obstacle",                    "clear.png",     12, 11, {},        false, {}},
        {"alpha 199 is not solid",                  "alpha199.png",  12, 11, {},        false, {}},
        {"alpha 200 is solid",                      "alpha200.png",  12, 11, {},        true,  from12x11},
        {"overlap only where it is clear",          "rightHalf.png", 14, 10, {},        false, {}},
        {"its solid half reaches the player",       "rightHalf.png", 12, 10, {},        true,  from16x10},
        {"stretched dot, overlap outside it",       "dot.png",        5,  5, {},        false, {}},
        {"stretched dot covers 4 by 4",             "dot.png",        7,  7, {},        true,  from10x10},
        {"at the centre, moving: no direction",     "solid.png",     14, 14, {2, 0, 0}, true,  {0, 0, 0}},
        {"at the centre, at rest: no direction",    "solid.png",     14, 14, {},        true,  {0, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        nextId() = 0;
        contactLog().clear();
        auto p = player(10, 10, 8, 8);
        p->body->velocity = c.velocity;
        auto o = obstacle(c.x, c.y, 8, 8, c.frame);
        CollisionSystem system;
        system.addCollider(p.get());
        system.addCollider(o.get());
        ContactRules::resolve(system);
        if (!c.touch) {
            EXPECT_TRUE(contactLog().empty()) << c.what;
            continue;
        }
        ASSERT_EQ(2u, contactLog().size()) << c.what;
        EXPECT_EQ(1, contactLog()[0].self) << c.what;
        EXPECT_EQ(0, contactLog()[0].other) << c.what;
        EXPECT_EQ(0, contactLog()[1].self) << c.what;
        EXPECT_EQ(1, contactLog()[1].other) << c.what;
        expectNormal(c.normal, contactLog()[0].normal, c.what);
        expectNormal(c.normal, contactLog()[1].normal, c.what);
    }
}

// Each touching pair is told once per pass, pairs in ascending order of the
// larger identifier, then the smaller, whatever the registration order, and
// identifiers beyond 1000 keep their pairs apart.
TEST_F(CollisionSystemTest, PairsAreToldOncePerPassInIdentifierOrder) {
    struct Case {
        const char* what;
        int playerId;
        std::vector<int> obstacleIds;  // in registration order
        std::vector<std::pair<int, int>> told;
    } cases[] = {
        {"registered in reverse", 0, {2, 1}, {{1, 0}, {0, 1}, {2, 0}, {0, 2}}},
        {"player between obstacles", 5, {9, 3}, {{5, 3}, {3, 5}, {9, 5}, {5, 9}}},
        {"player above both: smaller partner first", 9, {3, 1}, {{9, 1}, {1, 9}, {9, 3}, {3, 9}}},
        {"beyond a thousand", 0, {1500, 999}, {{999, 0}, {0, 999}, {1500, 0}, {0, 1500}}},
        {"a thousand and one against a thousand",
         1000,
         {1001, 2},
         {{1000, 2}, {2, 1000}, {1001, 1000}, {1000, 1001}}},
    };
    for (const Case& c : cases) {
        contactLog().clear();
        CollisionSystem system;
        auto p = player(10, 10, 8, 8);
        p->id = c.playerId;
        system.addCollider(p.get());
        std::vector<std::unique_ptr<Obstacle>> obstacles;
        for (int id : c.obstacleIds) {
            obstacles.push_back(obstacle(0, 0, 30, 30));
            obstacles.back()->id = id;
            system.addCollider(obstacles.back().get());
        }
        for (int pass = 0; pass < 2; ++pass) {
            contactLog().clear();
            ContactRules::resolve(system);
            ASSERT_EQ(c.told.size(), contactLog().size()) << c.what;
            for (std::size_t i = 0; i < c.told.size(); ++i) {
                EXPECT_EQ(c.told[i].first, contactLog()[i].self) << c.what << " #" << i;
                EXPECT_EQ(c.told[i].second, contactLog()[i].other) << c.what << " #" << i;
            }
        }
    }
}

// A trigger zone has no picture: it is told with a zero normal, and the
// player is not told at all.
TEST_F(CollisionSystemTest, TriggerIsToldAloneWithZeroNormal) {
    auto p = player(10, 10, 8, 8);
    Obstacle zone(0, 0, 100, 100, 1);
    zone.isTrigger = true;
    CollisionSystem system;
    system.addCollider(p.get());
    system.addCollider(&zone);
    ContactRules::resolve(system);
    ASSERT_EQ(1u, contactLog().size());
    EXPECT_EQ(zone.id, contactLog()[0].self);
    EXPECT_EQ(p->id, contactLog()[0].other);
    expectNormal(Vector(0, 0, 0), contactLog()[0].normal, "trigger");
}

TEST_F(CollisionSystemTest, CollectedStarsAndPassivePairsAreSkipped) {
    picture("star.png", 4, 4, [](int, int) { return 255; });
    struct Case {
        const char* what;
        bool playerTakesPart;
        bool collected;
        std::size_t told;
    } cases[] = {
        {"a star not yet collected is reported to both", true, false, 2},
        {"a collected star is reported to neither", true, true, 0},
        {"two passive sprites overlapping", false, false, 0},
    };
    for (const Case& c : cases) {
        contactLog().clear();
        nextId() = 0;
        auto p = player(10, 10, 8, 8);
        p->isPassive = !c.playerTakesPart;
        Star star(12, 12, 8, 8);
        star.collected = c.collected;
        auto fire = obstacle(200, 200, 8, 8);
        auto tree = obstacle(202, 202, 8, 8);
        CollisionSystem system;
        for (GameSprite* s : std::initializer_list<GameSprite*>{p.get(), &star, fire.get(), tree.get()})
            system.addCollider(s);
        ContactRules::resolve(system);
        EXPECT_EQ(c.told, contactLog().size()) << c.what;
    }
}

// At a level border the snowflake's travel is mirrored: the top and bottom
// walls turn velocity (3, 4) into the normal (0.6, -0.8), the side walls into
// (-0.6, 0.8). The edge a border was given decides, not its identifier. At
// rest the normal is still a finite unit vector.
TEST_F(CollisionSystemTest, BordersMirrorTheSnowflakesTravel) {
    struct Case {
        const char* what;
        Vector velocity;
        Vector sideNormal, topBottomNormal;
    } cases[] = {
        {"moving at (3, 4)", {3, 4, 0}, {-0.6, 0.8, 0}, {0.6, -0.8, 0}},
        {"moving at (-3, 4)", {-3, 4, 0}, {0.6, 0.8, 0}, {-0.6, -0.8, 0}},
    };
    for (const Case& c : cases) {
        contactLog().clear();
        nextId() = 0;
        Flake flake(100, 100, 48, 48);
        attachBody(flake, c.velocity);
        // Left 1, top 2, right 3, bottom 4, all overlapping the snowflake.
        Wall left(99, 0, 2, 1000, LevelEdge::left), top(0, 99, 1000, 2, LevelEdge::top),
            right(147, 0, 2, 1000, LevelEdge::right), bottom(0, 147, 1000, 2, LevelEdge::bottom);
        CollisionSystem system;
        for (GameSprite* s : std::initializer_list<GameSprite*>{&flake, &left, &top, &right, &bottom})
            system.addCollider(s);
        ContactRules::resolve(system);
        ASSERT_EQ(8u, contactLog().size()) << c.what;
        for (int wall = 0; wall < 4; ++wall) {
            const Contact& toWall = contactLog()[2 * wall];
            const Contact& toFlake = contactLog()[2 * wall + 1];
            EXPECT_EQ(wall + 1, toWall.self) << c.what;
            EXPECT_EQ(wall + 1, toFlake.other) << c.what;
            const Vector& expected = wall % 2 == 0 ? c.sideNormal : c.topBottomNormal;
            expectNormal(expected, toWall.normal, c.what);
            expectNormal(expected, toFlake.normal, c.what);
        }
    }

    // At rest the contact point is the snowflake's own centre.
    contactLog().clear();
    nextId() = 0;
    Flake resting(100, 100, 48, 48);
    attachBody(resting);
    Wall floor(0, 147, 1000, 2, LevelEdge::bottom);
    floor.id = 7;
    CollisionSystem system;
    system.addCollider(&resting);
    system.addCollider(&floor);
    ContactRules::resolve(system);
    ASSERT_EQ(2u, contactLog().size());
    const Vector& n = contactLog()[0].normal;
    EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    EXPECT_NEAR(1.0, n.length(), 1e-12);

    // Drifting so slowly that the point truncates back to the centre: the
    // wall still turns the snowflake back instead of letting it through.
    contactLog().clear();
    // Against the floor the point is (124 - v.x, 124 + v.y), truncated.
    resting.body->velocity = Vector(-0.25, 0.5, 0);
    ContactRules::resolve(system);
    ASSERT_EQ(2u, contactLog().size());
    expectNormal(Vector(0.25, -0.5, 0) / Vector(0.25, 0.5, 0).length(), contactLog()[0].normal, "slow drift");
}

// The box follows a sprite's body through its update; a sprite without a
// body keeps the box it was registered with, wherever it is moved.
TEST_F(CollisionSystemTest, OnlySpritesWithBodiesMoveTheirBoxes) {
    for (bool withBody : {false, true}) {
        contactLog().clear();
        auto p = player(10, 10, 8, 8);
        auto o = obstacle(200, 200, 8, 8);
        if (withBody) attachBody(*o);
        CollisionSystem system;
        system.addCollider(p.get());
        system.addCollider(o.get());
        ContactRules::resolve(system);
        EXPECT_TRUE(contactLog().empty());
        if (withBody) o->body->position = Vector(12, 12, 1);
        o->x = o->y = 12;
        o->update(1);
        ContactRules::resolve(system);
        EXPECT_EQ(withBody ? 2u : 0u, contactLog().size()) << (withBody ? "with a body" : "without a body");
    }
}

// Boxes that only touch count as overlapping when the lower end sorts first;
// the sort moves an endpoint past equal values, so touching boxes meet on
// every other pass. A trigger, told without any pixel test, shows it.
TEST_F(CollisionSystemTest, TouchingBoxesMeetOnEveryOtherPass) {
    auto p = player(10, 10, 8, 8);
    Obstacle zone(18, 10, 8, 8, 1);
    zone.isTrigger = true;
    CollisionSystem system;
    system.addCollider(p.get());
    system.addCollider(&zone);
    std::vector<std::size_t> told;
    for (int pass = 0; pass < 4; ++pass) {
        ContactRules::resolve(system);
        told.push_back(contactLog().size());
    }
    EXPECT_EQ((std::vector<std::size_t>{1, 1, 2, 2}), told);
}

TEST_F(CollisionSystemTest, FullTableRefusesFurtherSpritesWithAMessage) {
    std::vector<std::unique_ptr<Obstacle>> sprites;
    CollisionSystem system;
    for (int i = 0; i < CollisionSystem::maxProxies; ++i) {
        sprites.push_back(obstacle(3 * (i % 40), 3 * (i / 40), 2, 2));
        system.addCollider(sprites.back().get());
    }
    auto extra = player(0, 0, 8, 8);
    Endpoint* ownBox = extra->boxMin;
    testing::internal::CaptureStdout();
    system.addCollider(extra.get());
    const std::string message = testing::internal::GetCapturedStdout();
    EXPECT_EQ(CollisionSystem::maxProxies, system.proxyCount);
    EXPECT_EQ(ownBox, extra->boxMin);
    EXPECT_NE(std::string::npos, message.find("1000")) << message;
    EXPECT_EQ(1, std::count(message.begin(), message.end(), '\n')) << message;
    ContactRules::resolve(system);
    EXPECT_TRUE(contactLog().empty());
}

// A copy has endpoints of its own: it outlives the original and sees the
// same pairs.
TEST_F(CollisionSystemTest, CopiesOwnTheirEndpoints) {
    auto p = player(10, 10, 8, 8);
    auto o = obstacle(12, 12, 8, 8);
    CollisionSystem copy;
    {
        CollisionSystem original;
        original.addCollider(p.get());
        original.addCollider(o.get());
        ContactRules::resolve(original);
        copy = original;
        contactLog().clear();
    }
    ContactRules::resolve(copy);
    ASSERT_EQ(2u, contactLog().size());
    EXPECT_EQ(o->id, contactLog()[0].self);
    EXPECT_EQ(p->id, contactLog()[1].self);
}

// Writes down every pair a pass tells, as (a's id, b's id).
class PairLog : public ContactListener {
public:
    void onOverlap(Collider& a, Collider& b) override { told.emplace_back(a.id, b.id); }
    std::vector<std::pair<int, int>> told;
};

// Testing only the pairs with a collider that is not passive must tell what
// counting every pair tells, in the same order, pass after pass: with boxes
// on a coarse grid, so that many only touch and meet on every other pass,
// boxes of no width whose ends swap places each pass, several colliders
// that are not passive, and now and then two sharing an identifier.
TEST(CollisionPass, TestingActivePairsTellsWhatCountingEveryPairTells) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> place(0, 12), size(0, 4), pick(0, 29), chance(0, 9);
    for (int round = 0; round < 300; ++round) {
        nextId() = 0;
        std::vector<std::unique_ptr<GameSprite>> sprites;
        for (int i = 0; i < 30; ++i) {
            sprites.push_back(std::make_unique<GameSprite>(place(rng), place(rng), size(rng), size(rng), 1));
            sprites.back()->id = nextId()++;
            sprites.back()->isPassive = chance(rng) < 8;
        }
        if (round % 7 == 3) sprites[pick(rng)]->id = sprites[pick(rng)]->id;
        CollisionSystem quick;
        for (auto& s : sprites) quick.addCollider(s.get());
        CollisionSystem counting = quick;
        counting.countEveryPair = true;
        for (int pass = 0; pass < 8; ++pass) {
            for (int moves = pass == 0 ? 0 : 1 + chance(rng) / 3; moves > 0; --moves) {
                const int n = pick(rng), axis = chance(rng) % 2;
                const float lower = static_cast<float>(place(rng)),
                            upper = lower + static_cast<float>(size(rng));
                for (CollisionSystem* system : {&quick, &counting}) {
                    system->proxies[n].lower[axis].value = lower;
                    system->proxies[n].upper[axis].value = upper;
                }
            }
            PairLog fast, full;
            quick.process(fast);
            counting.process(full);
            ASSERT_EQ(full.told, fast.told) << "round " << round << " pass " << pass;
        }
    }
}

}  // namespace

namespace {

// The insertion sort as first written, element by element.
void insertionSort(std::vector<Endpoint*>& list) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        Endpoint* e = list[i];
        std::size_t j = i;
        while (j > 0 && list[j - 1]->value >= e->value) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = e;
    }
}

}  // namespace

// The axis order decides which touching boxes meet, so the sort must leave
// equal values exactly where the plain insertion sort would, pass after pass:
// from scratch, when nothing moved, and when a few endpoints moved.
TEST(SortEndpoints, KeepsTheInsertionSortsOrderPassAfterPass) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> value(0, 12), pick(0, 63), moves(0, 3);
    for (int round = 0; round < 200; ++round) {
        std::vector<Endpoint> ends(64);
        for (Endpoint& e : ends) e.value = static_cast<float>(value(rng));
        if (round % 10 == 0) ends[pick(rng)].value = std::nanf("");
        std::vector<Endpoint*> fast, plain;
        for (Endpoint& e : ends) fast.push_back(&e);
        plain = fast;
        for (int pass = 0; pass < 6; ++pass) {
            for (int m = pass % 2 == 0 ? 0 : moves(rng); m > 0; --m)
                ends[pick(rng)].value = static_cast<float>(value(rng));
            sortEndpoints(fast);
            insertionSort(plain);
            ASSERT_EQ(plain, fast) << "round " << round << " pass " << pass;
        }
    }
}
