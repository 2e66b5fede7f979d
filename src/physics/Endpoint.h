#pragma once

namespace Brinmoor {

class Collider;
struct BoxProxy;

// One end of a collider's interval on one axis of the collision broad phase.
struct Endpoint {
    BoxProxy* owner = nullptr;
    int isUpper = 0;  // 0 for the lower end, 1 for the upper end
    float value = 0;
};

// A registered collider: its lower and upper endpoints, three each (x, y, z).
struct BoxProxy {
    Endpoint* lower = nullptr;
    Endpoint* upper = nullptr;
    Collider* collider = nullptr;  // not owned
};

}  // namespace Brinmoor
