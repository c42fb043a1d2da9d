// 3-vector: world positions, directions, Euler angles in degrees and scales.
#pragma once

#include <cmath>

namespace engine {

// Plain value type with no invariant: a direction is not kept at unit length, so functions that
// need one normalize it or divide the length out. Functions that go through the square root are
// not constexpr, the purely arithmetic ones are.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    /// +z is forward, as in a left-handed, y-up world.
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison per component, with no tolerance for rounding.
    constexpr bool operator==(const Vector3&) const = default;
    // There is no range check: an index other than 0 or 1 reads z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector, or zero for a (nearly) zero vector.
    Vector3 normalized() const {
        // Lengths up to 1e-5 give exact zero, so callers can detect a degenerate direction with
        // sqrMagnitude() == 0, as LookRotation does.
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters, as swapping the arguments flips the sign. Right cross up is forward: (1, 0,
    // 0) x (0, 1, 0) = (0, 0, 1).
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // t is held to 0..1, so the result stays between a and b; LerpUnclamped extrapolates
        // instead.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    /// Unsigned angle between two vectors in degrees (0 when either is zero).
    static float Angle(const Vector3& a, const Vector3& b) {
        float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        float c = Dot(a, b) / denom;
        // Rounding can take the cosine of parallel vectors slightly past 1, and acos would then
        // return NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29578f;
    }
    /// Angle from `from` to `to` in degrees, signed by the side of `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float a = Angle(from, to);
        // From right to up is +90 about forward and -90 about back. A zero cross product, as for
        // parallel vectors, keeps the positive sign.
        return Dot(axis, Cross(from, to)) < 0 ? -a : a;
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
        float n2 = normal.sqrMagnitude();
        if (n2 < 1e-15f) return v;
        // Dividing by the squared length lets the normal have any length: (1, 2, 0) against normal
        // (0, 2, 0) subtracts 4 / 4 of the normal and leaves (1, 0, 0).
        return v - normal * (Dot(v, normal) / n2);
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning target itself makes arrival exact, so callers can compare with ==. The zero
        // test guards the division below when maxDelta is negative.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float m = v.magnitude();
        // Shorter vectors come back unchanged. With maxLength 5, (6, 8, 0) has length 10 and
        // becomes (3, 4, 0).
        return m > maxLength && m > 0 ? v / m * maxLength : v;
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        // fmin and fmax return the other operand when one is NaN.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace engine
