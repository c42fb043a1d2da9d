// 4x4 matrix, column-major as GL expects: element (row, col) is m[col * 4 + row].
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    /// Translation * rotation * scale.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;

    Vector3 MultiplyPoint(const Vector3& p) const;     ///< with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;  ///< affine transforms only
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 inverse() const;
    /// The inverse of an affine matrix (last row 0, 0, 0, 1: any TRS chain): a 3×3 inverse and
    /// a translation, far cheaper than inverse(). A singular 3×3 gives the identity.
    Matrix4x4 inverseAffine() const;
};

}  // namespace engine
