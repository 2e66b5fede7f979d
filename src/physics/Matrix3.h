#pragma once

#include "core/Vector.h"

namespace Brinmoor {

// A 3 x 3 matrix of doubles stored row by row: element [r][c] at m[3r + c].
// Every operation returns a new value.
struct Matrix3 {
    static Matrix3 identity();
    // The cross-product matrix of w: star(w) * v == w.cross(v).
    static Matrix3 star(const Vector& w);

    double& at(int row, int column) { return m[3 * row + column]; }
    double at(int row, int column) const { return m[3 * row + column]; }

    Matrix3 transpose() const;
    // The adjugate over the determinant. A singular matrix gives infinities
    // or not-a-number elements; no caller in the game passes one.
    Matrix3 inverse() const;

    double m[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
};

Matrix3 operator*(const Matrix3& a, const Matrix3& b);
Vector operator*(const Matrix3& a, const Vector& v);
Matrix3 operator/(const Matrix3& a, double s);

}  // namespace Brinmoor
