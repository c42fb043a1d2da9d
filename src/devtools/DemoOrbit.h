// DemoOrbit: moves its object round a circle at a steady speed, bobbing up and down — the
// showcase scene uses it to draw a trail and to keep something moving on screen.
//
// Depends on: Transform, Time.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class DemoOrbit : public engine::Component {
public:
    engine::Vector3 centre;
    float radius = 2;
    float degreesPerSecond = 120;
    float bobHeight = 0.5f;

    static void Describe(engine::TypeBuilder<DemoOrbit>& t);
    void Update() override;

private:
    float angle_ = 0;  // degrees
};
