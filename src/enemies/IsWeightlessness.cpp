// IsWeightlessness: the drift of loose bodies in weightless levels; see IsWeightlessness.h.
#include "enemies/IsWeightlessness.h"

#include "managers/GameManager.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(IsWeightlessness);

void IsWeightlessness::Describe(engine::TypeBuilder<IsWeightlessness>& t) {
    t.Field("isWeightlessness", &IsWeightlessness::isWeightlessness)
        .Field("myRigidbody", &IsWeightlessness::myRigidbody);
}

void IsWeightlessness::Drift(engine::RigidBody& body, float acceleration) {
    // Acceleration mode leaves mass out, so light and heavy bodies rise alike: at 60 m/s², a 0.02
    // s step adds 1.2 m/s.
    body.AddForce(engine::Vector3::up() * acceleration, engine::ForceMode::Acceleration);
}

void IsWeightlessness::Start() {
    // Both fields are overwritten here, whatever the content set, and read just once: a later
    // change of the manager's flag does not reach this component.
    isWeightlessness = GameManager::KelInstance()->isWeightlessness;
    myRigidbody = GetComponent<engine::RigidBody>();
}

void IsWeightlessness::FixedUpdate() {
    if (!isWeightlessness) return;
    if (engine::RigidBody* body = myRigidbody.Get()) Drift(*body, kRiseAcceleration);
}
