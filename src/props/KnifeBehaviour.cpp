// KnifeBehaviour: the swinging blade; see KnifeBehaviour.h.
#include "props/KnifeBehaviour.h"

#include "enemies/Enemy.h"
#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SoundName.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "props/MeleeStrike.h"

// Swings a blade down once when triggered and kills the living enemies it meets on the way.
// TriggerProp turns the blade's boxes on and starts one tween; its end turns them off and clears
// attack, and nothing here raises the blade again. OnCollisionEnter strikes only while attack is
// set.
SILK_COMPONENT(KnifeBehaviour);

namespace {

// Touches box colliders only; a collider of another shape on the blade keeps its state.
void EnableBoxes(engine::SceneObject* part, bool enabled) {
    if (!part) return;
    for (auto* box : part->GetComponentsInChildren<engine::BoxCollider>(true))
        box->SetEnabled(enabled);
}

}  // namespace

void KnifeBehaviour::Describe(engine::TypeBuilder<KnifeBehaviour>& t) {
    t.Base<PropBase>().Field("knife", &KnifeBehaviour::knife);
}

void KnifeBehaviour::Init() {
    ShowFirstUseHint(SaveKeys::KnifeProp, " ", 0.96f);
}

void KnifeBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    SaveKeys::KnifeProp.Write(1);
    if (shot) shot->NoSpining(false);
    HideHint();
    if (GameManager* game = GameManager::KelInstance()) game->PlayerAudio(SoundName::KnifeProp);
    PropBase::TriggerProp(shot);
    engine::SceneObject* blade = knife.Get();
    if (!blade) return;
    EnableBoxes(blade, true);
    engine::Tweens::LocalRotate(blade->transform(), kSwungDown, kSwingSeconds).OnComplete([this] {
        EnableBoxes(knife.Get(), false);
        attack = false;
    });
}

void KnifeBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    PropBase::OnCollisionEnter(collision);
    if (!attack || !collision.gameObject) return;
    if (collision.gameObject->layer() != engine::LayerMask::NameToLayer("EnemyMaster")) return;
    // Comes before the living check, so striking a body that is already dead calls it too.
    HitStopAfter(0.2f);
    Enemy* enemy = LivingEnemyOf(collision.gameObject);
    if (!enemy) return;
    MeleeStrike::Kill(*enemy, engine::Vector3::up() * kThrowUp, true);
    // Uses the position of the struck object, not the point of contact.
    MeleeStrike::Bleed(collision.gameObject->transform().position());
}
