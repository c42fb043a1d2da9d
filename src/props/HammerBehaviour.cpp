// HammerBehaviour: the smashing hammer; see HammerBehaviour.h.
#include "props/HammerBehaviour.h"

#include "enemies/Enemy.h"
#include "managers/DelayExtend.h"
#include "persistence/SaveKeys.h"
#include "persistence/VibratorManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/fx/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "props/MeleeStrike.h"

// Swings a hammer head down once when the prop is triggered and kills the living enemies it
// strikes on the way. TriggerProp chains two tweens, down and then back up, and shares the attack
// flag with OnCollisionEnter: contacts kill only while it is set, and it is cleared when the down
// swing ends. The colliders stay on through the lift, so the head can still touch things then
// without killing.
SILK_COMPONENT(HammerBehaviour);

namespace {

constexpr int kBodyPartLayer = 10;

void EnableColliders(engine::SceneObject* part, bool enabled) {
    if (!part) return;
    for (auto* collider : part->GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(enabled);
}

}  // namespace

void HammerBehaviour::Describe(engine::TypeBuilder<HammerBehaviour>& t) {
    t.Base<PropBase>()
        .Field("hammer", &HammerBehaviour::hammer)
        .Field("effect", &HammerBehaviour::effect);
}

void HammerBehaviour::Init() {
    ShowFirstUseHint(SaveKeys::HammerProp, " ", 0.96f);
}

void HammerBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    PropBase::TriggerProp(shot);
    HideHint();
    VibratorManager::Trigger(2);
    SaveKeys::HammerProp.Write(1);
    if (shot) shot->NoSpining(false);
    engine::SceneObject* head = hammer.Get();
    if (!head) return;
    EnableColliders(head, true);
    // Counted from the start of the swing, so the dust begins at 0.3 s, 0.2 s before the head
    // stops at 0.5 s.
    DelayExtend::NewDelay(this, kEffectDelay, [this] {
        if (engine::SceneObject* fx = effect.Get()) {
            if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play(true);
        }
    });
    engine::Tweens::LocalRotate(head->transform(), kSmashed, kSwingSeconds).OnComplete([this] {
        attack = false;
        engine::SceneObject* back = hammer.Get();
        if (!back) return;
        engine::Tweens::LocalRotate(back->transform(), kRaised, kSwingSeconds).OnComplete([this] {
            // Reached about 1 s after the trigger, two swings of 0.5 s; a hammer gone by then
            // comes through as null, which EnableColliders accepts.
            EnableColliders(hammer.Get(), false);
        });
    });
}

void HammerBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    PropBase::OnCollisionEnter(collision);
    if (!attack) return;
    if (Enemy* enemy = MeleeStrike::LivingEnemyStruck(collision, kBodyPartLayer))
        MeleeStrike::Kill(*enemy, engine::Vector3::zero());
}
