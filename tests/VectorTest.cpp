#include <gtest/gtest.h>

#include <cmath>

#include "core/Vector.h"

using Brinmoor::Vector;

TEST(Vector, CrossProductFollowsTheRightHandRule) {
    const Vector self = Vector(2, 3, 4).cross(Vector(2, 3, 4));
    EXPECT_EQ(0, self.x);
    EXPECT_EQ(0, self.y);
    EXPECT_EQ(0, self.z);
    const Vector c = Brinmoor::unitY.cross(Vector(1, 0, 0));
    EXPECT_EQ(0, c.x);
    EXPECT_EQ(0, c.y);
    EXPECT_EQ(-1, c.z);
}

TEST(Vector, NormalizeScalesToUnitLengthAndZeroGivesNotANumber) {
    Vector v(3, 4, 0);
    v.normalize();
    EXPECT_DOUBLE_EQ(0.6, v.x);
    EXPECT_DOUBLE_EQ(0.8, v.y);
    Vector zero;
    zero.normalize();
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));
}

TEST(Vector, OperatorsWorkComponentWise) {
    const Vector a(1, 2, 3), b(4, 6, 8);
    const Vector sum = a + b, diff = b - a, scaled = a * 2.0, divided = b / 2.0;
    EXPECT_EQ(5, sum.x);
    EXPECT_EQ(5, diff.z);
    EXPECT_EQ(4, scaled.y);
    EXPECT_EQ(3, divided.y);
    EXPECT_DOUBLE_EQ(4 + 12 + 24, a.dot(b));
    EXPECT_DOUBLE_EQ(5, Vector(3, 4, 0).length());
    EXPECT_EQ(0, Brinmoor::zeroVector.x + Brinmoor::zeroVector.y + Brinmoor::zeroVector.z);
}
