// Vector3Extend: vector helpers of the level scripts (turn angles, points along a segment).
#pragma once

#include "platform/math/Vector3.h"

class Vector3Extend {
public:
    /// Degrees: n · (v1 × v2) times the angle between v1 and v2. Neither vector is normalised in
    /// the cross product, so the result is a true signed angle only for perpendicular unit
    /// vectors; callers tuned their thresholds to this value. NaN for (nearly) parallel vectors
    /// whose normalised dot product rounds past 1, as the arc cosine is not clamped.
    static float GetAngleSigned(const engine::Vector3& v1, const engine::Vector3& v2,
                                const engine::Vector3& n);
    /// The point `percent` (0..1, not clamped) of the way from start to end.
    static engine::Vector3 GetBetweenPointPre(const engine::Vector3& start,
                                              const engine::Vector3& end, float percent);
    /// The point `distance` world units from start towards end (not clamped to the segment).
    static engine::Vector3 GetBetweenPointDis(const engine::Vector3& start,
                                              const engine::Vector3& end, float distance);
};
