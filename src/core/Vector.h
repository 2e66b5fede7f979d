#pragma once

namespace Brinmoor {

// Three doubles standing for positions, velocities, forces and directions.
// The game lives in the plane; z is carried along and always stays 0 in play.
class Vector {
public:
    constexpr Vector() = default;
    constexpr Vector(double x, double y, double z) : x(x), y(y), z(z) {}

    double dot(const Vector& other) const;
    Vector cross(const Vector& other) const;
    double length() const;
    // Divides by the length in place, with no check: a zero vector becomes
    // not-a-number, so callers test the length first.
    void normalize();

    double x = 0;
    double y = 0;
    double z = 0;
};

Vector operator+(const Vector& a, const Vector& b);
Vector operator-(const Vector& a, const Vector& b);
Vector operator*(const Vector& v, const double& s);
Vector operator/(const Vector& v, const double& s);

inline constexpr Vector zeroVector(0, 0, 0);
inline constexpr Vector unitY(0, 1, 0);

}  // namespace Brinmoor
