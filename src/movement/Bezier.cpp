// Bezier jumps; see Bezier.h.
#include "movement/Bezier.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

using engine::Vector3;

SILK_COMPONENT(Bezier);

namespace {

// Frame times such as 1/60 s add up in float to a hair below 1 (0.9999997 after 60 frames);
// without this slack a one-second jump would finish a frame late.
constexpr float kEndSlack = 1e-5f;

constexpr float kIdle = 10.0f;

}  // namespace

void Bezier::Describe(engine::TypeBuilder<Bezier>& t) {
    t.Field("p0", &Bezier::p0);
    t.Field("p1", &Bezier::p1);
    t.Field("p2", &Bezier::p2);
    t.Field("timer", &Bezier::timer);
    t.Field("ztime", &Bezier::ztime);
}

void Bezier::Jump(const Vector3& start, const Vector3& end, float hight,
                  std::function<void()> oncomplete) {
    timer = 0.0f;
    p0 = start;
    p1 = (start + end) / 2.0f + Vector3(0.0f, hight, 0.0f);
    p2 = end;
    onComplete = std::move(oncomplete);
}

Vector3 Bezier::GetBezierPos(float t) const {
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t);
}

void Bezier::Update() {
    if (timer > 1.0f) return;
    transform().SetPosition(GetBezierPos(timer));
    if (timer >= 1.0f) {
        timer = kIdle;
        return;
    }
    // A zero or negative duration lands at once instead of dividing by zero.
    timer += ztime > 0.0f ? engine::Time::deltaTime() / ztime : 1.0f;
    if (timer >= 1.0f - kEndSlack) {
        timer = 1.0f;
        // A copy runs, because the callback may chain the next jump and replace onComplete.
        if (std::function<void()> callback = onComplete) callback();
    }
}
