// Bounds: an axis-aligned box (centre and half-size), for culling, sorting and shadow fitting.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< Half the size on each axis; never negative.

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    /// Grows the box to contain `p`.
    void Encapsulate(const Vector3& p) {
        SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
    }
    void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
               p.z <= hi.z;
    }
    /// The world-space box around this box carried by `m` (an affine transform).
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds out;
        out.center = m.MultiplyPoint3x4(center);
        for (int row = 0; row < 3; ++row) {
            out.extents[row] = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y +
                               std::fabs(m(row, 2)) * extents.z;
        }
        return out;
    }
};

}  // namespace engine
