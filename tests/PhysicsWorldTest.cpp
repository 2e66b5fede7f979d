#include <gtest/gtest.h>

#include "level/LevelData.h"
#include "physics/PhysicsWorld.h"

using namespace Brinmoor;

namespace {

// The net downward force on a body of mass 1: the float 9.81 widened, braked
// by the float drag factor. Written out here so that a double 9.81 or a drag
// factor rounded differently shows in the last bits.
const double netForce = static_cast<double>(9.81f) + static_cast<double>(-0.12566371f);
const double step = static_cast<double>(0.05f);

void expectVector(const Vector& v, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(x, v.x);
    EXPECT_DOUBLE_EQ(y, v.y);
    EXPECT_DOUBLE_EQ(z, v.z);
}

void expectIdentity(const Matrix3& m) {
    for (int i = 0; i < 9; ++i) EXPECT_EQ(i % 4 == 0 ? 1.0 : 0.0, m.m[i]) << "element " << i;
}

}  // namespace

TEST(PhysicsWorld, DragFactorIsRoundedToFloatTwice) {
    EXPECT_EQ(-0.12566371f, dragFactor());
    EXPECT_NEAR(9.68434, netForce, 1e-5);
}

TEST(PhysicsWorld, BodyAtRestFallsByExplicitEuler) {
    PhysicsWorld world;
    RigidBody* body = world.addBody(100, 200, 40, 20, 1.0f);
    ASSERT_NE(nullptr, body);

    world.step();
    // The position moves with the velocity of the previous step, zero here.
    expectVector(body->position, 100, 200, 1);
    expectVector(body->momentum, 0, netForce * step, 0);
    expectVector(body->velocity, 0, netForce * step, 0);
    EXPECT_NEAR(0.484217, body->momentum.y, 1e-6);

    world.step();
    expectVector(body->position, 100, 200 + netForce * step * step, 1);
    EXPECT_NEAR(0.0242108, body->position.y - 200, 1e-7);
    expectVector(body->momentum, 0, netForce * step + netForce * step, 0);

    // Without torque the rotational part never moves.
    expectIdentity(body->orientation);
    expectVector(body->angularMomentum, 0, 0, 0);
    expectVector(body->angularVelocity, 0, 0, 0);
}

TEST(PhysicsWorld, ForcesAndMomentumSetBetweenStepsActOnlyThroughTheNextDerivative) {
    PhysicsWorld world;
    RigidBody* pushed = world.addBody(0, 0, 10, 10, 1.0f);
    RigidBody* plain = world.addBody(50, 0, 10, 10, 1.0f);
    RigidBody* launched = world.addBody(100, 0, 10, 10, 1.0f);

    pushed->force = Vector(1000, -1000, 0);  // discarded by the step
    launched->momentum = Vector(250, 0, 0);  // as the intro does: no velocity yet
    world.step();
    expectVector(pushed->momentum, plain->momentum.x, plain->momentum.y, 0);
    expectVector(launched->position, 100, 0, 1);
    expectVector(launched->velocity, 250, netForce * step, 0);

    world.step();
    expectVector(launched->position, 100 + 250 * step, netForce * step * step, 1);
}

TEST(PhysicsWorld, TableHoldsTenBodies) {
    PhysicsWorld world;
    for (int i = 0; i < PhysicsWorld::maxBodies; ++i) ASSERT_NE(nullptr, world.addBody(i, 0, 1, 1, 1.0f));
    EXPECT_EQ(nullptr, world.addBody(0, 0, 1, 1, 1.0f));
    EXPECT_EQ(10, world.bodyCount);
    // Every body falls alike, whatever its place in the table.
    world.step();
    world.step();
    for (int i = 0; i < world.bodyCount; ++i)
        EXPECT_EQ(world.bodies[0].position.y, world.bodies[i].position.y);
}

TEST(PhysicsWorld, BoxInertiaAndItsInverse) {
    PhysicsWorld world;
    const RigidBody* body = world.addBody(0, 0, 40, 20, 1.0f);
    const double diagonal[3] = {401.0 / 12, 1601.0 / 12, 2000.0 / 12};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_DOUBLE_EQ(r == c ? diagonal[r] : 0.0, body->inertiaBody.at(r, c));
            EXPECT_DOUBLE_EQ(r == c ? 1 / diagonal[r] : 0.0, body->inertiaBodyInverse.at(r, c));
        }
}

// The borders of the largest level the loader takes: 65,536 pixels a side,
// whose square does not fit an int. The inertia is the whole sum over 12, as
// for small boxes, not a wrapped one.
TEST(PhysicsWorld, BordersOfTheLargestLevelKeepTheirTrueInertia) {
    constexpr int side = static_cast<int>(LevelData::maxLevelSide);
    const double square = 65536.0 * 65536.0;
    const struct {
        int width, height;
        double diagonal[3];
    } cases[] = {
        {side, 1, {2.0 / 12, (square + 1) / 12, (square + 1) / 12}},  // top and bottom
        {1, side, {(square + 1) / 12, 2.0 / 12, (square + 1) / 12}},  // left and right
        {side, side, {(square + 1) / 12, (square + 1) / 12, 2 * square / 12}},
    };
    for (const auto& c : cases) {
        PhysicsWorld world;
        const RigidBody* body = world.addBody(0, 0, c.width, c.height, 1.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(c.diagonal[i], body->inertiaBody.at(i, i))
                << c.width << "x" << c.height << " [" << i << "]";
            EXPECT_DOUBLE_EQ(1 / c.diagonal[i], body->inertiaBodyInverse.at(i, i))
                << c.width << "x" << c.height;
        }
    }
}

TEST(Matrix3, InverseTimesMatrixIsTheIdentity) {
    Matrix3 a;
    const double values[9] = {2, -1, 0, 1, 3, 4, 0, 5, -2};
    for (int i = 0; i < 9; ++i) a.m[i] = values[i];
    const Matrix3 product = a * a.inverse();
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(i % 4 == 0 ? 1.0 : 0.0, product.m[i], 1e-12) << "element " << i;
    // Row-major storage: the transpose swaps [0][1] and [1][0].
    EXPECT_EQ(1, a.transpose().at(0, 1));
    EXPECT_EQ(-1, a.transpose().at(1, 0));
}

TEST(Matrix3, StarIsTheCrossProduct) {
    const Vector w(1, 2, 3), v(-4, 5, 0.5);
    const Vector byMatrix = Matrix3::star(w) * v;
    const Vector byCross = w.cross(v);
    expectVector(byMatrix, byCross.x, byCross.y, byCross.z);
}

TEST(Matrix3, OrthonormalizeDividesByTheLengthsMeasuredFirst) {
    expectIdentity(orthonormalize(Matrix3::identity()));
    // Scaled axes: c0 is normalised, the others are rebuilt from crosses of
    // unit vectors and then divided by the original lengths 2 and 4.
    Matrix3 m;
    m.at(0, 0) = 3;
    m.at(1, 1) = 2;
    m.at(2, 2) = 4;
    const Matrix3 r = orthonormalize(m);
    EXPECT_DOUBLE_EQ(1, r.at(0, 0));
    EXPECT_DOUBLE_EQ(4.0 / 2, r.at(1, 1));  // (c2 x c0) = (0, 4, 0), over l1 = 2
    EXPECT_DOUBLE_EQ(2.0 / 4, r.at(2, 2));  // (c0 x c1) = (0, 0, 2), over l2 = 4
}
