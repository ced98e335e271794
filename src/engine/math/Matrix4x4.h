// An affine 4x4 matrix (row-major, column vectors): the local-to-world transform of an object.
// Renderers use it as is; a 2D renderer reads the x/y rows and ignores z.
#pragma once

#include <array>

#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    // m[row * 4 + column]
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    // Euler angles in degrees, applied around z, then x, then y (so a 2D rotation is the z angle).
    static Matrix4x4 Rotate(Vector3 eulerDegrees);
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 translation, Vector3 eulerDegrees, Vector3 scale);

    float operator()(int row, int column) const { return m[static_cast<std::size_t>(row * 4 + column)]; }
    float& operator()(int row, int column) { return m[static_cast<std::size_t>(row * 4 + column)]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;   // with translation
    Vector3 MultiplyVector(Vector3 v) const;  // without translation
    // Inverse of an affine matrix; the identity when it is singular (a zero scale).
    Matrix4x4 InverseAffine() const;
    Vector3 GetTranslation() const { return {m[3], m[7], m[11]}; }

    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
