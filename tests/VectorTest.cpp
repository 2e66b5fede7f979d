/*
 * Checks vector arithmetic against results worked out by hand, including the cases where a
 * division by zero has to show through as infinity or not-a-number. Callers that may hold a zero
 * vector have to test for it themselves, since neither normalize() nor the division operator
 * replaces such results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Vector.h"

using Brinmoor::Vector;

TEST(Vector, CrossProductFollowsTheRightHandRule) {
    const Vector self = Vector(2, 3, 4).cross(Vector(2, 3, 4));
    EXPECT_EQ(0, self.x);
    EXPECT_EQ(0, self.y);
    EXPECT_EQ(0, self.z);
    // Y cross X points along negative Z: z = 0 * 0 - 1 * 1 = -1.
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
    struct Case {
        const char* what;
        Vector got;
        double x, y, z;
    };
    // The cross products are spelled out term by term: a x b is (-2, 4, -2), and swapping the
    // operands flips each sign.
    const Case cases[] = {
        {"a + b", a + b, 5, 8, 11},
        {"b - a", b - a, 3, 4, 5},
        {"a * 2", a * 2.0, 2, 4, 6},
        {"b / 2", b / 2.0, 2, 3, 4},
        {"a x b", a.cross(b), 2 * 8 - 3 * 6, 3 * 4 - 1 * 8, 1 * 6 - 2 * 4},
        {"b x a", b.cross(a), -(2 * 8 - 3 * 6), -(3 * 4 - 1 * 8), -(1 * 6 - 2 * 4)},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.x, c.got.x) << c.what;
        EXPECT_DOUBLE_EQ(c.y, c.got.y) << c.what;
        EXPECT_DOUBLE_EQ(c.z, c.got.z) << c.what;
    }
    // The signs survive: 1 / 0 is plus infinity, -1 / 0 minus infinity, and 0 / 0 not a number.
    const Vector byZero = Vector(1, -1, 0) / 0.0;
    EXPECT_TRUE(std::isinf(byZero.x) && byZero.x > 0 && std::isinf(byZero.y) && byZero.y < 0);
    EXPECT_TRUE(std::isnan(byZero.z));
    EXPECT_DOUBLE_EQ(4 + 12 + 24, a.dot(b));
    EXPECT_DOUBLE_EQ(5, Vector(3, 4, 0).length());
    EXPECT_EQ(0, Brinmoor::zeroVector.x + Brinmoor::zeroVector.y + Brinmoor::zeroVector.z);
}
