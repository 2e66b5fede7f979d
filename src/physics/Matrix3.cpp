/*
 * Supplies the 3 x 3 arithmetic with which PhysicsWorld turns bodies and their inertia. Results
 * are built in fresh values, so operands stay unchanged and may be the same object. Inversion
 * gathers cofactors first, then leaves the scaling to the scalar division.
 */
#include "physics/Matrix3.h"

namespace Brinmoor {

Matrix3 Matrix3::identity() {
    Matrix3 r;
    r.m[0] = r.m[4] = r.m[8] = 1;
    return r;
}

Matrix3 Matrix3::star(const Vector& w) {
    Matrix3 r;
    // Row 0 times v gives w.y * v.z - w.z * v.y, the cross product's x; the diagonal keeps its
    // initial zeros.
    r.m[1] = -w.z;
    r.m[2] = w.y;
    r.m[3] = w.z;
    r.m[5] = -w.x;
    r.m[6] = -w.y;
    r.m[7] = w.x;
    return r;
}

Matrix3 Matrix3::transpose() const {
    Matrix3 r;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) r.at(row, column) = at(column, row);
    return r;
}

// Adjugate over determinant, the determinant expanded along the first column.
// Element [r][c] of the result is the cofactor of element [c][r].
Matrix3 Matrix3::inverse() const {
    const double* a = m;
    const double det = a[0] * (a[8] * a[4] - a[7] * a[5]) - (a[8] * a[1] - a[7] * a[2]) * a[3] +
                       (a[5] * a[1] - a[4] * a[2]) * a[6];
    Matrix3 r;
    r.m[0] = a[8] * a[4] - a[7] * a[5];
    r.m[1] = -(a[8] * a[1] - a[7] * a[2]);
    r.m[2] = a[5] * a[1] - a[4] * a[2];
    r.m[3] = -(a[8] * a[3] - a[6] * a[5]);
    r.m[4] = a[8] * a[0] - a[6] * a[2];
    r.m[5] = -(a[5] * a[0] - a[3] * a[2]);
    r.m[6] = a[7] * a[3] - a[6] * a[4];
    r.m[7] = -(a[7] * a[0] - a[6] * a[1]);
    r.m[8] = a[4] * a[0] - a[3] * a[1];
    // For the diagonal matrix (2, 4, 5), det is 40 and the first cofactor 20, giving 0.5.
    return r / det;
}

Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
    Matrix3 r;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            r.at(row, column) = a.at(row, 0) * b.at(0, column) + a.at(row, 1) * b.at(1, column) +
                                a.at(row, 2) * b.at(2, column);
    return r;
}

Vector operator*(const Matrix3& a, const Vector& v) {
    return Vector(a.m[0] * v.x + a.m[1] * v.y + a.m[2] * v.z, a.m[3] * v.x + a.m[4] * v.y + a.m[5] * v.z,
                  a.m[6] * v.x + a.m[7] * v.y + a.m[8] * v.z);
}

Matrix3 operator/(const Matrix3& a, double s) {
    Matrix3 r;
    // Dividing each element rounds once; multiplying by 1 / s would round twice and could change
    // last digits.
    for (int i = 0; i < 9; ++i) r.m[i] = a.m[i] / s;
    return r;
}

}  // namespace Brinmoor
