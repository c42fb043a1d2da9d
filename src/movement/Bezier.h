// Bezier: moves its object along a quadratic curve, for jumps (the heroine between combat
// positions, bosses dodging, sharks leaping).
//
// Jump sets the three points and restarts the curve parameter; Update then places the object on
// the curve each frame. The completion callback runs in the frame in which the jump's duration
// has elapsed, and the object lands on the end point one frame later.
#pragma once

#include <functional>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class Bezier : public engine::Component {
public:
    engine::Vector3 p0;   ///< Start point, world space.
    engine::Vector3 p1;   ///< Control point, world space.
    engine::Vector3 p2;   ///< End point, world space.
    float timer = 10.0f;  ///< Curve parameter; 10 means idle.
    float ztime = 1.0f;   ///< Duration of a jump, in scaled seconds.
    /// Runs once when the jump's duration has elapsed; owned by this component.
    std::function<void()> onComplete;

    static void Describe(engine::TypeBuilder<Bezier>& t);

    /// Jumps from `start` to `end` over a control point `hight` world units above their middle.
    void Jump(const engine::Vector3& start, const engine::Vector3& end, float hight,
              std::function<void()> oncomplete);
    /// (1 − t)² p0 + 2t(1 − t) p1 + t² p2.
    engine::Vector3 GetBezierPos(float t) const;

    void Update() override;
};
