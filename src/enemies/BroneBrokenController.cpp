// BroneBrokenController: the drift of loose bodies in weightless levels; see
// BroneBrokenController.h.
#include "enemies/BroneBrokenController.h"

#include "core/GameManager.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(BroneBrokenController);

void BroneBrokenController::Describe(engine::TypeBuilder<BroneBrokenController>& t) {
    t.Field("isWeightlessness", &BroneBrokenController::isWeightlessness)
        .Field("myRigidbody", &BroneBrokenController::myRigidbody);
}

void BroneBrokenController::Start() {
    isWeightlessness = GameManager::KelInstance()->isWeightlessness;
    myRigidbody = GetComponent<engine::RigidBody>();
}

void BroneBrokenController::Update() {
    if (!isWeightlessness) return;
    if (engine::RigidBody* body = myRigidbody.Get()) {
        body->SetVelocity(body->velocity() + engine::Vector3::up() * kRisePerFrame);
    }
}
