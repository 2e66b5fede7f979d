#include "core/Vector.h"

#include <cmath>

namespace Brinmoor {

// The sums run y first, then x, then z; results depend on that order in the
// last bit, and the simulation's worked numbers are computed this way.
double Vector::dot(const Vector& o) const {
    return (o.y * y + o.x * x) + o.z * z;
}

Vector Vector::cross(const Vector& o) const {
    return Vector(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
}

double Vector::length() const {
    return std::sqrt((y * y + x * x) + z * z);
}

void Vector::normalize() {
    const double len = length();
    x = x / len;
    y = y / len;
    z = z / len;
}

Vector operator+(const Vector& a, const Vector& b) {
    return Vector(a.x + b.x, a.y + b.y, a.z + b.z);
}
Vector operator-(const Vector& a, const Vector& b) {
    return Vector(a.x - b.x, a.y - b.y, a.z - b.z);
}
Vector operator*(const Vector& v, const double& s) {
    return Vector(v.x * s, v.y * s, v.z * s);
}
Vector operator/(const Vector& v, const double& s) {
    return Vector(v.x / s, v.y / s, v.z / s);
}

}  // namespace Brinmoor
