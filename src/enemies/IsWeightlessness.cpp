// IsWeightlessness: the drift of loose bodies in weightless levels; see IsWeightlessness.h.
#include "enemies/IsWeightlessness.h"

#include "core/GameManager.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/TypeRegistry.h"

// Start takes the weightless flag and the object's rigid body; while the flag is set, Update adds
// an upward step to the body's velocity on each call, so the rise builds up.
SILK_COMPONENT(IsWeightlessness);

void IsWeightlessness::Describe(engine::TypeBuilder<IsWeightlessness>& t) {
    t.Field("isWeightlessness", &IsWeightlessness::isWeightlessness)
        .Field("myRigidbody", &IsWeightlessness::myRigidbody);
}

void IsWeightlessness::Start() {
    // Copied once, replacing any authored value; later changes to GameManager's flag do not reach
    // this component.
    isWeightlessness = GameManager::KelInstance()->isWeightlessness;
    myRigidbody = GetComponent<engine::RigidBody>();
}

void IsWeightlessness::Update() {
    if (!isWeightlessness) return;
    if (engine::RigidBody* body = myRigidbody.Get()) {
        body->SetVelocity(body->velocity() + engine::Vector3::up() * kRisePerFrame);
    }
}
