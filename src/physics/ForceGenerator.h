#pragma once

#include "core/Vector.h"

namespace Brinmoor {

struct RigidBody;

// A force applied to one body each step: it adds to the body's force (and
// could add to its torque). The generator itself is passed along so a
// generator could carry settings; neither of the game's two needs any.
struct ForceGenerator {
    using Function = void (*)(RigidBody& body, const ForceGenerator& generator);

    Function apply = nullptr;

    // Single-precision on purpose: the motion of the game was tuned with
    // these values widened from float, and the last digits show in the
    // bodies' positions.
    static constexpr float gravity = 9.81f;
    static constexpr float dragDensity = 80.0f;
    static constexpr float dragCoefficient = 0.1f;
    static constexpr float dragRadius = 0.1f;
    // The air the drag measures against: still.
    static constexpr const Vector& wind = zeroVector;
};

// Weight along unitY: gravity times the body's mass.
void gravityForce(RigidBody& body, const ForceGenerator& generator);

// Drag against the direction of the force gathered so far (gravity's, since
// it runs second), relative to a still wind. Scaled by dragFactor().
void dragForce(RigidBody& body, const ForceGenerator& generator);

// dragCoefficient * (dragDensity * -pi/2 * dragRadius^2), rounded to float
// after each of the two products: -0.12566371.
float dragFactor();

}  // namespace Brinmoor
