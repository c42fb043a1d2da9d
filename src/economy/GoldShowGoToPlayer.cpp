// GoldShowGoToPlayer: a coin piece homing in on the heroine; see GoldShowGoToPlayer.h.
#include "economy/GoldShowGoToPlayer.h"

#include <algorithm>

#include "managers/DelayExtend.h"
#include "platform/content/LayerMask.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

// Carries one coin piece from the burst to the heroine. Init only schedules the start: player
// stays empty until the delay ends, and Update does nothing while it is empty. Collisions and
// trigger contacts both end in Collect, which hides the object but leaves the target set until
// Clear.
SILK_COMPONENT(GoldShowGoToPlayer);

using engine::Vector3;

void GoldShowGoToPlayer::Describe(engine::TypeBuilder<GoldShowGoToPlayer>& t) {
    t.Field("player", &GoldShowGoToPlayer::player);
}

void GoldShowGoToPlayer::Init(engine::SceneObject* target) {
    const int mine = ++initCount_;
    engine::Ref<engine::SceneObject> aim(target);
    DelayExtend::NewDelay(this, kHomingDelay, [this, mine, aim] {
        // Init and Clear both raise the count, so a delay outlived by either one stops here. For
        // example, Init makes it 1 and Clear makes it 2; the delay that carries 1 then returns.
        if (mine != initCount_) return;
        player = aim;
        if (auto* body = GetComponent<engine::RigidBody>())
            body->AddForce(Vector3::up() * kUpForce);
    });
}

void GoldShowGoToPlayer::Clear() {
    ++initCount_;
    player.Reset();
}

void GoldShowGoToPlayer::Update() {
    engine::SceneObject* target = player.Get();
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() *
                       engine::Quaternion::Euler({0, 0, kSpinDegreesPerSecond * dt}));
    // Covers a share of the remaining distance, so the piece slows as it gets near: at 60 frames a
    // second it is 5 / 60, about 8% a frame. The cap at 1 keeps a frame longer than 0.2 s from
    // overshooting.
    t.SetPosition(Vector3::Lerp(t.position(), target->transform().position(),
                                std::min(1.0f, kHomingRate * dt)));
}

void GoldShowGoToPlayer::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Collect(*collision.gameObject);
}

void GoldShowGoToPlayer::OnTriggerEnter(engine::Collider& other) {
    Collect(other.gameObject());
}

void GoldShowGoToPlayer::Collect(const engine::SceneObject& other) {
    if (other.layer() == engine::LayerMask::NameToLayer("Player")) gameObject().SetActive(false);
}
