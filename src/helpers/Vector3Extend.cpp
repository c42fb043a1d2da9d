// Vector3Extend; see Vector3Extend.h.
#include "helpers/Vector3Extend.h"

#include <cmath>

using engine::Vector3;

// With v1 along x, v2 along y and n along z, all of unit length, this gives 1 * 90 = 90; swapping
// v1 and v2 gives -90.
float Vector3Extend::GetAngleSigned(const Vector3& v1, const Vector3& v2, const Vector3& n) {
    return Vector3::Dot(n, Vector3::Cross(v1, v2)) *
           std::acos(Vector3::Dot(v1.normalized(), v2.normalized())) * 57.29578f;
}

Vector3 Vector3Extend::GetBetweenPointPre(const Vector3& start, const Vector3& end, float percent) {
    Vector3 offset = end - start;
    // Direction times length restores the offset up to rounding: 0.25 between x = 0 and x = 8
    // gives x = 2.
    return start + offset.normalized() * offset.magnitude() * percent;
}

Vector3 Vector3Extend::GetBetweenPointDis(const Vector3& start, const Vector3& end,
                                          float distance) {
    // A negative distance lands behind start, on the side away from end.
    return start + (end - start).normalized() * distance;
}
