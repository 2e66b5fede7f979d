#pragma once

#include <array>

#include "physics/ForceGenerator.h"
#include "physics/RigidBody.h"

namespace Brinmoor {

// The level's rigid bodies, moved by gravity and drag with explicit Euler
// steps of fixed length. Bodies live in a fixed table and never move, so a
// pointer returned by addBody stays valid for the world's lifetime. Contacts
// are not handled here: sprite hooks write momentum and velocity directly.
class PhysicsWorld {
public:
    static constexpr int maxBodies = 10;

    PhysicsWorld();

    // A box body of the given size with its reference point at (x, y, 1), or
    // null when the table is full.
    RigidBody* addBody(int x, int y, int width, int height, float mass);
    void step();
    void advance(float dt);

    float timeStep = 0.05f;
    std::array<ForceGenerator, 2> forces;  // gravity, then drag
    std::array<RigidBody, maxBodies> bodies;
    int bodyCount = 0;

private:
    using StateArray = double[maxBodies * rigidBodyStateSize];

    void computeDerivative(RigidBody& body, double* out);
    static void readState(const RigidBody& body, double* out);
    static void writeState(RigidBody& body, const double* in);
};

// Rebuilds an orthonormal frame from the columns of m, dividing by the
// column lengths measured before any change. The identity is unchanged.
Matrix3 orthonormalize(const Matrix3& m);

}  // namespace Brinmoor
