/*
 * Builds, multiplies, applies and inverts affine transforms. The builders start from the identity
 * that a default Matrix4x4 holds and write only the entries that differ. Vectors are columns, so
 * in a * b it is b that acts first.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Positive angles turn counterclockwise in the x/y plane: z = 90 takes (1, 0, 0) to (0, 1, 0), up
// to rounding.
Matrix4x4 Matrix4x4::Rotate(Vector3 eulerDegrees) {
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    const float ax = eulerDegrees.x * toRadians, ay = eulerDegrees.y * toRadians, az = eulerDegrees.z * toRadians;
    Matrix4x4 rx, ry, rz;
    rx(1, 1) = std::cos(ax);
    rx(1, 2) = -std::sin(ax);
    rx(2, 1) = std::sin(ax);
    rx(2, 2) = std::cos(ax);
    ry(0, 0) = std::cos(ay);
    ry(0, 2) = std::sin(ay);
    ry(2, 0) = -std::sin(ay);
    ry(2, 2) = std::cos(ay);
    rz(0, 0) = std::cos(az);
    rz(0, 1) = -std::sin(az);
    rz(1, 0) = std::sin(az);
    rz(1, 1) = std::cos(az);
    // Around z first, then x, then y.
    return ry * rx * rz;
}

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Vector3 eulerDegrees, Vector3 scale) {
    Matrix4x4 r = eulerDegrees == Vector3{} ? Matrix4x4{} : Rotate(eulerDegrees);
    // Scaling the columns equals multiplying by Scale on the right, without a full product. With
    // scale (2, 3, 1), translation (5, 0, 0) and no rotation, the point (1, 1, 0) goes to (7, 3,
    // 0).
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = translation.x;
    r(1, 3) = translation.y;
    r(2, 3) = translation.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, column);
            r(row, column) = sum;
        }
    }
    return r;
}

// Leaves out the bottom row and any divide by w, which is right only while that row is 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
            m[8] * v.x + m[9] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    const Matrix4x4& a = *this;
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // Also catches a determinant that overflowed or became NaN, before it is divided by.
    if (det == 0.0f || !std::isfinite(det)) return {};
    const float inv = 1.0f / det;
    Matrix4x4 r;
    r(0, 0) = c00 * inv;
    r(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * inv;
    r(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * inv;
    r(1, 0) = c01 * inv;
    r(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * inv;
    r(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * inv;
    r(2, 0) = c02 * inv;
    r(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * inv;
    r(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * inv;
    const Vector3 t = GetTranslation();
    // Undoing p' = A * p + t needs the translation -(inverse of A) * t. For scale 2 and
    // translation 6 on x this gives 0.5 and -3, so 8 goes back to 1.
    for (int row = 0; row < 3; ++row) r(row, 3) = -(r(row, 0) * t.x + r(row, 1) * t.y + r(row, 2) * t.z);
    return r;
}

}  // namespace engine
