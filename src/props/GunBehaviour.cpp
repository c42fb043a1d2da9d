// GunBehaviour: the gunman and his spinning gun; see GunBehaviour.h.
#include "props/GunBehaviour.h"

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/GameManager.h"
#include "platform/content/LayerMask.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "props/TankExplosionControl.h"

// A gunman counts as an enemy of his combat position until a web hits him; then his gun spins once
// and what its sweep volume touches is shot. Start counts him in, turns the volume off and starts
// the marker's pulse. TriggerProp counts him out, gives him the dead look, turns fire and volume
// on and starts the spin, whose completion turns them off, tips the gun and clears `attack`. In
// between, OnTriggerEnter kills enemies and sets off tanks.
SILK_COMPONENT(GunBehaviour);

void GunBehaviour::Describe(engine::TypeBuilder<GunBehaviour>& t) {
    t.Base<PropBase>()
        .Field("ragdoll", &GunBehaviour::ragdoll)
        .Field("gun", &GunBehaviour::gun)
        .Field("effect", &GunBehaviour::effect)
        .Field("peopleDieMaterial", &GunBehaviour::peopleDieMaterial)
        .Field("sweep", &GunBehaviour::sweep);
}

CombatPostion* GunBehaviour::combatPostion() const {
    return combatPostion_.Get();
}

void GunBehaviour::Start() {
    // The gunman is one of his position's enemies until he is shot down.
    if (engine::Transform* parent = transform().parent())
        combatPostion_ = parent->gameObject().GetComponentInParent<CombatPostion>();
    // Balanced by the `-= 1` in TriggerProp, so the position's count includes him only while he is
    // up; a gun already triggered is not counted in.
    if (CombatPostion* position = combatPostion_.Get(); position && !isTrigger)
        position->enemyNumber += 1;
    if (engine::Collider* volume = sweep.Get()) volume->SetEnabled(false);
    if (engine::SceneObject* hint = hintAttack.Get(); hint && !isTrigger) {
        hint->SetActive(true);
        hintTween_ = engine::Tweens::Scale(hint->transform(), kHintPulseScale, kHintPulseSeconds)
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetId(kHintTweenId);
    }
}

void GunBehaviour::OnDestroy() {
    // This gun's own pulse: another gunman's marker shares the id.
    hintTween_.Kill();
}

void GunBehaviour::Init() {
    ShowFirstUseHint(SaveKeys::GunProp, AimPointOfGun(), " ", 0.94f);
}

// Serves both as the place for the first-use hint and as the point shot enemies are pushed away
// from; without a gun it is the prop's own position.
engine::Vector3 GunBehaviour::AimPointOfGun() const {
    if (const engine::SceneObject* g = gun.Get()) return g->transform().position();
    return transform().position();
}

void GunBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    HideHint();
    if (CombatPostion* position = combatPostion_.Get()) position->enemyNumber -= 1;
    if (engine::ActiveRagdoll* man = ragdoll.Get()) {
        // The dead look, in the gunman's own colours.
        engine::SceneObject& holder =
            man->transform().parent() ? man->transform().parent()->gameObject() : man->gameObject();
        // Searched from the ragdoll's parent when it has one, so a mesh lying beside the ragdoll
        // is found too.
        if (auto* skin = holder.GetComponentInChildren<engine::SkinnedMeshRenderer>();
            skin && peopleDieMaterial) {
            // A copy, because setting the texture on `peopleDieMaterial` itself would change it
            // for everything that shares it.
            auto dead = std::make_shared<engine::Material>(*peopleDieMaterial);
            // The old texture must be read before SetSharedMaterial replaces the material it comes
            // from.
            if (const engine::Material* was = skin->sharedMaterial().get())
                dead->SetTexture("_MainTex", was->mainTexture());
            skin->SetSharedMaterial(dead);
        }
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    PropBase::TriggerProp(shot);
    SaveKeys::GunProp.Write(true);
    if (GameManager* game = GameManager::KelInstance()) game->playerIsCanAttack = true;
    hintTween_.Kill();
    if (engine::SceneObject* hint = hintAttack.Get()) hint->SetActive(false);
    if (engine::ActiveRagdoll* man = ragdoll.Get()) {
        man->state = engine::RagdollState::Dead;
        man->mappingWeight = 1.0f;
    }
    if (engine::SceneObject* fire = effect.Get()) fire->SetActive(true);
    if (engine::Collider* volume = sweep.Get()) volume->SetEnabled(true);
    engine::SceneObject* turret = gun.Get();
    // With no gun there is no spin whose end could clear `attack`, so it is cleared here.
    if (!turret) {
        attack = false;
        return;
    }
    engine::Tweens::LocalRotate(turret->transform(), {0, 0, 360}, kSpinSeconds)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<GunBehaviour>(this)] {
            GunBehaviour* me = self.Get();
            if (!me) return;
            if (engine::SceneObject* fire = me->effect.Get()) fire->SetActive(false);
            if (engine::Collider* volume = me->sweep.Get()) volume->SetEnabled(false);
            // Not relative, unlike the spin: the gun is sent to the local angles (40, 0, 0)
            // whatever its pose was.
            if (engine::SceneObject* g = me->gun.Get())
                engine::Tweens::LocalRotate(g->transform(), {40, 0, 0}, kTipSeconds);
            me->attack = false;
        });
}

void GunBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!attack) return;
    engine::SceneObject& o = other.gameObject();
    if (o.layer() == engine::LayerMask::NameToLayer("EnemyMaster") &&
        o.GetComponent<RagdollPartBehaviour>()) {
        HitStopAfter(0.2f);
        if (Enemy* enemy = LivingEnemyOf(&o)) {
            enemy->Die();
            if (engine::ActiveRagdoll* puppet = enemy->ragdoll.Get()) {
                puppet->state = engine::RagdollState::Dead;
                puppet->mappingWeight = 1.0f;
            }
            if (engine::RigidBody* hips = enemy->hips.Get()) {
                // Raised by 2 before normalizing, so a part level with the gun is also thrown
                // upward: an offset of (3, 0, 0) becomes (3, 2, 0), which normalizes to about
                // (0.83, 0.55, 0). Distance affects only the direction; the strength stays
                // kShotForce.
                const engine::Vector3 away =
                    o.transform().position() + engine::Vector3::up() * 2.0f - AimPointOfGun();
                hips->AddForce(away.normalized() * kShotForce);
            }
        }
    }
    // Outside the layer test, so a tank is set off whatever layer the touched collider is on.
    if (auto* tank = o.GetComponentInParent<TankExplosionControl>()) tank->SerialBombing();
}
