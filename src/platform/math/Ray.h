// Ray: a half-line from a world point, as cameras and physics casts use it.
#pragma once

#include "platform/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    /// Unit length when the ray comes from the engine (cameras, casts).
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}

    /// The point `distance` world units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
