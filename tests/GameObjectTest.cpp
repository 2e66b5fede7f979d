/*
 * Pins the arithmetic of the plain level objects and how their data is laid out. The scale and
 * rotate tests run tables, with a new object per row so that no row inherits an earlier result.
 * The other tests mostly write by one route, such as a pair, a setter or a move, and read by
 * another, which fails if the two stop reaching the same storage.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "level/BackgroundObject.h"
#include "level/Checkpoint.h"
#include "level/GameObject.h"
#include "level/Obstacle.h"

namespace {

using Brinmoor::BackgroundObject;
using Brinmoor::Checkpoint;
using Brinmoor::GameObject;
using Brinmoor::IntPair;
using Brinmoor::Obstacle;

// Products are rounded to the nearest int with halves going away from zero: 10 * -0.25 is -2.5 and
// gives -3, while 7 * 0.1 is 0.7 and gives 1. Products outside the int range stop at INT_MAX or
// INT_MIN, and a NaN factor gives 0; converting either straight to int would be undefined.
TEST(GameObject, ScaleRoundsHalfAwayFromZeroAndSaturates) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int value;
        double factor;
        int expected;
    };
    const Case cases[] = {
        {3, 0.5, 2},
        {-3, 0.5, -2},
        {1, 0.5, 1},
        {-1, 0.5, -1},
        {5, 0.5, 3},
        {4, 0.25, 1},
        {7, 0.1, 1},
        {7, 0.0, 0},
        {10, -0.25, -3},
        {INT_MAX, 2.0, INT_MAX},
        {INT_MIN, 2.0, INT_MIN},
        {INT_MAX, -2.0, INT_MIN},
        {5, nan, 0},
    };
    for (const Case& c : cases) {
        GameObject object;
        object.setSize({c.value, c.value});
        object.scale(c.factor);
        EXPECT_EQ(c.expected, object.width) << c.value << " * " << c.factor;
        EXPECT_EQ(c.expected, object.height) << c.value << " * " << c.factor;
    }
}

// A sum strictly beyond 360 in either direction is brought back by a single turn: 20 + 350 is 370
// and becomes 10, while exactly 360 stays. Large steps can therefore end outside a full turn, as 0
// + 1000 ends at 640.
TEST(GameObject, RotateWrapsOnceAndOnlyBeyondAFullTurn) {
    struct Case {
        float start;
        float degrees;
        float expected;
    };
    const Case cases[] = {
        {20, 350, 10},   {-355, -10, -5}, {0, 720, 360},      {0, 360, 360},     {0, -360, -360},
        {0, -720, -360}, {0, 1000, 640},  {-10, -1000, -650}, {359.5f, 1, 0.5f}, {45, -90, -45},
    };
    for (const Case& c : cases) {
        GameObject object;
        object.rotation = c.start;
        object.rotate(c.degrees);
        EXPECT_FLOAT_EQ(c.expected, object.rotation) << c.start << " + " << c.degrees;
    }
}

TEST(GameObject, PairsShareStorageWithTheirFields) {
    Obstacle object(2, IntPair{3, 4}, IntPair{5, 6}, 7.5f);
    EXPECT_EQ(2, object.kind);
    EXPECT_EQ(7.5f, object.rotation);
    GameObject& base = object;
    base.getPosition().second = 40;
    base.getSize().first = 50;
    EXPECT_EQ(3, object.x);
    EXPECT_EQ(40, object.y);
    EXPECT_EQ(50, base.getWidth());
    EXPECT_EQ(6, base.getHeight());

    base.setPosition({-1, -2});
    base.setWidth(11);
    base.setHeight(12);
    EXPECT_EQ(-1, object.getPosition().first);
    EXPECT_EQ(-2, object.getPosition().second);
    EXPECT_EQ(11, object.getSize().first);
    EXPECT_EQ(12, object.getSize().second);

    base.moveBy(10, 20);
    EXPECT_EQ(9, object.x);
    EXPECT_EQ(18, object.y);
    base.setPosition({1, -1});
    // Neither 1 + INT_MAX nor -1 + INT_MIN fits in an int, so each axis has to stop at its limit
    // instead of overflowing.
    base.moveBy(INT_MAX, INT_MIN);
    EXPECT_EQ(INT_MAX, object.x);
    EXPECT_EQ(INT_MIN, object.y);
}

TEST(GameObject, AlphaIsStoredUnclampedAndCopiesKeepEveryField) {
    BackgroundObject background(9, IntPair{1, 2}, IntPair{3, 4}, 0);
    EXPECT_EQ(255, background.getAlpha());
    background.setAlpha(300);
    EXPECT_EQ(300, background.getAlpha());
    background.setAlpha(-20);
    EXPECT_EQ(-20, background.alpha);

    std::vector<Checkpoint> list;
    list.push_back(Checkpoint(1, IntPair{10, 20}, IntPair{30, 40}, 90.0f, true));
    list.push_back(Checkpoint(0, IntPair{1, 1}, IntPair{1, 1}, 0.0f, false));
    std::vector<Checkpoint> copied = list;
    // Moving the original after the copy was made shows that the copy has its own position, which
    // still reads 10.
    list[0].setPosition({0, 0});
    EXPECT_TRUE(copied[0].isRestorePoint);
    EXPECT_FALSE(copied[1].isRestorePoint);
    EXPECT_EQ(1, copied[0].kind);
    EXPECT_EQ(10, copied[0].getPosition().first);
    EXPECT_EQ(40, copied[0].getHeight());
    EXPECT_EQ(90.0f, copied[0].rotation);
    copied[0].getPosition().first = 99;  // the copy's pair is its own
    EXPECT_EQ(99, copied[0].x);
    EXPECT_EQ(0, list[0].x);
}

TEST(GameObject, DefaultObjectIsEmptyAndHasNoKind) {
    const GameObject object;
    EXPECT_EQ(0, object.getPosition().first);
    EXPECT_EQ(0, object.getPosition().second);
    EXPECT_EQ(0, object.getWidth());
    EXPECT_EQ(0, object.getHeight());
    EXPECT_EQ(0.0f, object.rotation);
    // Kind 0 is in use by the second Checkpoint above, so having no kind needs a value outside
    // that range.
    EXPECT_EQ(-1, object.kind);
}

}  // namespace
