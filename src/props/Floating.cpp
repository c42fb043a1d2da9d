// Floating: the bob and slow turn, and what a web hit or a release does to it; see Floating.h.
#include "props/Floating.h"

#include <cmath>

#include "enemies/IsWeightlessness.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

SILK_COMPONENT(Floating);

void Floating::Describe(engine::TypeBuilder<Floating>& t) {
    t.Base<DragObjectBase>()
        .Field("radian", &Floating::radian)
        .Field("perRadian", &Floating::perRadian)
        .Field("radius", &Floating::radius)
        .Field("oldPos", &Floating::oldPos)
        .Field("disabledRot", &Floating::disabledRot)
        .Field("isCanFloating", &Floating::isCanFloating);
}

void Floating::Start() {
    oldPos = transform().position();
}

void Floating::Update() {
    if (!isCanFloating) return;
    const float dt = engine::Time::deltaTime();
    radian += perRadian * dt;
    transform().SetPosition(oldPos + engine::Vector3(0, std::cos(radian) * radius, 0));
    // More on the local y angle: y is applied last, so this turns about the parent's up axis
    // whatever the object's tilt.
    if (!disabledRot) {
        transform().SetLocalRotation(engine::Quaternion::Euler(0, kTurnDegreesPerSecond * dt, 0) *
                                     transform().localRotation());
    }
}

void Floating::BeAttack(SilkBehaviour* /*silkBehaviour*/,
                        std::shared_ptr<const engine::Material> /*material*/) {
    isCanFloating = false;
    if (GetComponent<IsWeightlessness>()) return;
    gameObject().AddComponent<IsWeightlessness>();
    if (auto* body = GetComponent<engine::RigidBody>()) body->SetIsKinematic(false);
}

void Floating::Loosen(engine::Vector3 /*addSpeed*/) {
    if (auto* body = GetComponent<engine::RigidBody>()) body->SetIsKinematic(false);
}
