// The showcase's circling mover; see DemoOrbit.h.
#include "devtools/DemoOrbit.h"

#include <cmath>

#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

// Each frame it advances an angle by elapsed time and places its object on a circle in the local
// XZ plane, with a vertical bob added.
SILK_COMPONENT(DemoOrbit);

void DemoOrbit::Describe(engine::TypeBuilder<DemoOrbit>& t) {
    t.Field("centre", &DemoOrbit::centre)
        .Field("radius", &DemoOrbit::radius)
        .Field("degreesPerSecond", &DemoOrbit::degreesPerSecond)
        .Field("bobHeight", &DemoOrbit::bobHeight);
}

void DemoOrbit::Update() {
    angle_ += degreesPerSecond * engine::Time::deltaTime();
    const float rad = angle_ * 3.14159265f / 180.0f;
    // The bob uses twice the angle, so it peaks twice per lap: at 45 degrees, sin(90) gives the
    // full bobHeight.
    transform().SetLocalPosition(centre + engine::Vector3(std::cos(rad) * radius,
                                                          std::sin(rad * 2) * bobHeight,
                                                          std::sin(rad) * radius));
}
