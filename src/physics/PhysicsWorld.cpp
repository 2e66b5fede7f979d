#include "physics/PhysicsWorld.h"

#include <cstddef>

namespace Brinmoor {

namespace {

Vector column(const Matrix3& m, int c) {
    return Vector(m.at(0, c), m.at(1, c), m.at(2, c));
}

void setColumn(Matrix3& m, int c, const Vector& v) {
    m.at(0, c) = v.x;
    m.at(1, c) = v.y;
    m.at(2, c) = v.z;
}

void putVector(const Vector& v, double* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector takeVector(const double* in) {
    return Vector(in[0], in[1], in[2]);
}

// Body b's share of a whole-world state array.
double* slotOf(double* states, int b) {
    return states + static_cast<std::ptrdiff_t>(b) * rigidBodyStateSize;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    forces[0].apply = gravityForce;
    forces[1].apply = dragForce;
}

RigidBody* PhysicsWorld::addBody(int x, int y, int width, int height, float mass) {
    if (bodyCount >= maxBodies) return nullptr;
    RigidBody& body = bodies[bodyCount];
    body.mass = mass;
    body.position = Vector(x, y, 1);
    body.angularVelocity = Vector();
    body.momentum = Vector();
    body.angularMomentum = Vector();
    // A solid box of depth 1, then mass / 12. The squares are taken in
    // doubles: a level may be 65,536 pixels a side and its borders as long,
    // whose square overflows an int; every such sum is still a whole number
    // below 2^53, so exact, and small boxes come out as before.
    const double share = body.mass / 12;
    const double w = width;
    const double h = height;
    Matrix3 inertia;
    inertia.at(0, 0) = (h * h + 1) * share;
    inertia.at(1, 1) = (w * w + 1) * share;
    inertia.at(2, 2) = (w * w + h * h) * share;
    body.inertiaBody = inertia;
    body.inertiaBodyInverse = inertia.inverse();
    ++bodyCount;
    return &body;
}

void PhysicsWorld::step() {
    advance(timeStep);
}

// Explicit Euler over all bodies at once: every derivative is taken from the
// state left by the previous step before any body moves. The position thus
// advances with the old velocity, and the new velocity follows from the new
// momentum.
void PhysicsWorld::advance(float dt) {
    StateArray derivative;
    StateArray state;
    const int used = bodyCount * rigidBodyStateSize;
    for (int b = 0; b < bodyCount; ++b) computeDerivative(bodies[b], slotOf(derivative, b));
    for (int i = 0; i < used; ++i) derivative[i] = derivative[i] * dt;
    for (int b = 0; b < bodyCount; ++b) readState(bodies[b], slotOf(state, b));
    for (int i = 0; i < used; ++i) state[i] = derivative[i] + state[i];
    for (int b = 0; b < bodyCount; ++b) writeState(bodies[b], slotOf(state, b));
}

void PhysicsWorld::computeDerivative(RigidBody& body, double* out) {
    // Whatever callers added to the force since the last step is dropped here.
    body.force = Vector();
    for (const ForceGenerator& generator : forces) generator.apply(body, generator);
    putVector(body.velocity, out);
    const Matrix3 spin = Matrix3::star(body.angularVelocity) * body.orientation;
    for (int i = 0; i < 9; ++i) out[3 + i] = spin.m[i];
    putVector(body.force, out + 12);
    putVector(body.torque, out + 15);
}

void PhysicsWorld::readState(const RigidBody& body, double* out) {
    putVector(body.position, out);
    for (int i = 0; i < 9; ++i) out[3 + i] = body.orientation.m[i];
    putVector(body.momentum, out + 12);
    putVector(body.angularMomentum, out + 15);
}

void PhysicsWorld::writeState(RigidBody& body, const double* in) {
    body.position = takeVector(in);
    Matrix3 orientation;
    for (int i = 0; i < 9; ++i) orientation.m[i] = in[3 + i];
    body.orientation = orthonormalize(orientation);
    body.momentum = takeVector(in + 12);
    body.angularMomentum = takeVector(in + 15);
    body.velocity = body.momentum / body.mass;
    body.inertiaInverse = body.orientation * body.inertiaBodyInverse * body.orientation.transpose();
    body.angularVelocity = body.inertiaInverse * body.angularMomentum;
}

Matrix3 orthonormalize(const Matrix3& m) {
    Vector c0 = column(m, 0), c1 = column(m, 1), c2 = column(m, 2);
    const double l0 = c0.length(), l1 = c1.length(), l2 = c2.length();
    c0 = c0 / l0;
    c1 = c2.cross(c0) / l1;
    c2 = c0.cross(c1) / l2;
    Matrix3 r;
    setColumn(r, 0, c0);
    setColumn(r, 1, c1);
    setColumn(r, 2, c2);
    return r;
}

}  // namespace Brinmoor
