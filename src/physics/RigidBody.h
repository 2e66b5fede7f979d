#pragma once

#include "core/Vector.h"
#include "physics/Matrix3.h"

namespace Brinmoor {

// A box-shaped body of the simulation. The integrated state is position,
// orientation, momentum and angular momentum; velocity, inertiaInverse and
// angularVelocity are derived from it at the end of every step, and force
// and torque are the inputs a step gathers.
struct RigidBody {
    double mass = 0;  // set by PhysicsWorld::addBody
    Matrix3 inertiaBody = Matrix3::identity();
    Matrix3 inertiaBodyInverse = Matrix3::identity();
    Vector position;  // top-left corner of the sprite's box, level pixels
    Matrix3 orientation = Matrix3::identity();
    Vector momentum;
    Vector angularMomentum;
    Matrix3 inertiaInverse = Matrix3::identity();
    Vector velocity;
    Vector angularVelocity;
    Vector force;
    Vector torque;  // no game force applies a torque
};

// Doubles of a body's integrated state: position 3, orientation 9, momentum 3,
// angular momentum 3.
constexpr int rigidBodyStateSize = 18;

}  // namespace Brinmoor
