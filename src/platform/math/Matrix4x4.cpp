/*
 * Builds, multiplies, applies and inverts 4×4 transforms for column vectors, so in a product the
 * right-hand matrix acts first. TRS stores the three scaled axes one after another and the
 * translation in elements 12 to 14, which the point methods read back as column 3. The cheaper
 * point and inverse methods assume a bottom row of 0, 0, 0, 1, as TRS produces; a matrix with a
 * perspective row needs MultiplyPoint and inverse().
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// Scale acts first, then rotation, then translation. With scale 2, no rotation and t = (5, 0, 0),
// the point (1, 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3(s.x, 0, 0);
    Vector3 cy = r * Vector3(0, s.y, 0);
    Vector3 cz = r * Vector3(0, 0, s.z);
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    for (int i = 0; i < 16; ++i) out.m[i] = v[i];
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The result is gathered in a separate matrix, since each element of the operands is read
    // several times; this also makes a = a * b work.
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(r, k) * o(k, c);
            out(r, c) = sum;
        }
    }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    float x = (*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3);
    float y = (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3);
    float z = (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3);
    float w = (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3);
    // With w near 0 the division would blow up, so the undivided coordinates are returned.
    // Otherwise (4, 2, 6) with w = 2 gives (2, 1, 3).
    if (std::fabs(w) < 1e-12f) return {x, y, z};
    return {x / w, y / w, z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {(*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3),
            (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3),
            (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3)};
}

// Leaves out column 3, so translation has no effect on directions and offsets. Scale still
// applies: a unit vector may come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {(*this)(0, 0) * v.x + (*this)(0, 1) * v.y + (*this)(0, 2) * v.z,
            (*this)(1, 0) * v.x + (*this)(1, 1) * v.y + (*this)(1, 2) * v.z,
            (*this)(2, 0) * v.x + (*this)(2, 1) * v.y + (*this)(2, 2) * v.z};
}

// Inverts the 3×3 part as its transposed cofactors over the determinant, then derives the
// translation that undoes the original one. The input's bottom row is ignored.
Matrix4x4 Matrix4x4::inverseAffine() const {
    const Matrix4x4& a = *this;
    // Cofactors of the upper-left 3×3.
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    // The cofactor's minus sign is already in the order of the two products.
    const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // An axis scaled to 0 lands here. The test is for exact zero, so small scales still invert:
    // 0.001 on each axis gives a determinant of about 1e-9.
    if (det == 0.0f || !std::isfinite(det)) return identity();
    const float k = 1.0f / det;
    Matrix4x4 r;
    r(0, 0) = c00 * k;
    r(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * k;
    r(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * k;
    r(1, 0) = c01 * k;
    r(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * k;
    r(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * k;
    r(2, 0) = c02 * k;
    r(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * k;
    r(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * k;
    const Vector3 t(a(0, 3), a(1, 3), a(2, 3));
    for (int row = 0; row < 3; ++row) {
        // For scale 2 and translation (6, 0, 0) the new x translation is -(0.5 * 6) = -3. The
        // point x = 1 maps to 8, and 8 * 0.5 - 3 leads back to 1.
        r(row, 3) = -(r(row, 0) * t.x + r(row, 1) * t.y + r(row, 2) * t.z);
    }
    r(3, 0) = r(3, 1) = r(3, 2) = 0.0f;
    r(3, 3) = 1.0f;
    return r;
}

// General inverse by cofactors, for any bottom row. The formula holds for row-wise and column-wise
// storage alike, because the inverse of a transpose is the transpose of the inverse.
Matrix4x4 Matrix4x4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses four finished cofactors to expand the determinant, so it has to follow the block
    // above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // A determinant this close to 0 yields a default-constructed matrix. A uniform scale of 1e-7
    // (about 1e-21) already falls under the limit, while inverseAffine would still invert it.
    if (std::fabs(det) < 1e-20f) return out;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * invDet;
    return out;
}

}  // namespace engine
