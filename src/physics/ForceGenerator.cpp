#include "physics/ForceGenerator.h"

#include "core/Vector.h"
#include "physics/RigidBody.h"

namespace Brinmoor {

namespace {

// pi/2 as a float, the value the drag constant was derived with.
constexpr float halfPi = 1.57079637f;

constexpr float computeDragFactor() {
    const double radius = ForceGenerator::dragRadius;
    const float k1 = static_cast<float>(static_cast<double>(ForceGenerator::dragDensity) *
                                        -static_cast<double>(halfPi) * radius * radius);
    return static_cast<float>(ForceGenerator::dragCoefficient * static_cast<double>(k1));
}

}  // namespace

float dragFactor() {
    constexpr float k = computeDragFactor();
    return k;
}

void gravityForce(RigidBody& body, const ForceGenerator&) {
    body.force = body.force + unitY * (static_cast<double>(ForceGenerator::gravity) * body.mass);
}

void dragForce(RigidBody& body, const ForceGenerator&) {
    // The direction is that of the force, not of the velocity: with gravity
    // alone it always points down, so the drag is a constant brake on the
    // weight rather than a resistance to motion.
    Vector direction = body.force;
    direction.normalize();
    const Vector u = direction - ForceGenerator::wind;
    body.force = body.force + u * (u.length() * static_cast<double>(dragFactor()));
}

}  // namespace Brinmoor
