// JectorBehaviour: the fire and ice sprayers; see JectorBehaviour.h.
#include "props/JectorBehaviour.h"

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "persistence/SoundName.h"
#include "persistence/VibratorManager.h"
#include "platform/anim/Animator.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Template.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/fx/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "props/IceToEnemy.h"

// Turns a triggered sprayer through one circle and burns or freezes the living enemies its box
// covers. TriggerProp switches the area on and starts the turn, FixedUpdate queries the box while
// attack is set, and StopSpray ends both. Hit first hangs the damage effect on the enemy, which
// also marks it as hit; the rest plays out in delayed callbacks that look the enemy up again
// through a Ref, as it may be gone by then. Attack is a separate single blow that does not need
// the spray to be running.
SILK_ENUM(JectorType, {{"Fire", 0}, {"Ice", 1}});
SILK_COMPONENT(JectorBehaviour);

namespace {

/// The charred body, and the orange edge it burns away with.
constexpr engine::Color kCharred{0.337f, 0.337f, 0.337f, 1.0f};
constexpr engine::Color kBurnEdge{1.0f, 0.2f, 0.0f, 1.0f};

/// The template's own name: the last part of its path.
std::string EffectName(const engine::Template& t) {
    return t.root().name();
}

/// Whether `t` or anything below it is named `name`.
bool HasDescendant(const engine::Transform& t, const std::string& name) {
    // Looks at every depth, since a fire mark is moved from the enemy's root to the hips; `t`
    // itself is not compared.
    for (const engine::Transform* child : t.children()) {
        if (child->gameObject().name() == name || HasDescendant(*child, name)) return true;
    }
    return false;
}

/// The box collider of `area` as a world box: centre, half extents, rotation.
bool WorldBox(const engine::SceneObject& area, engine::Vector3& centre, engine::Vector3& half,
              engine::Quaternion& rotation) {
    const auto* box = area.GetComponent<engine::BoxCollider>();
    if (!box) return false;
    const engine::Transform& t = area.transform();
    centre = t.TransformPoint(box->center);
    const engine::Vector3 scale = t.lossyScale();
    // Half of the collider's size after world scale: a side of 2 under a scale of 1.5 gives a half
    // extent of 1.5.
    half = {box->size.x * scale.x * 0.5f, box->size.y * scale.y * 0.5f,
            box->size.z * scale.z * 0.5f};
    rotation = t.rotation();
    return true;
}

void PlaySound(SoundName sound) {
    if (GameManager* game = GameManager::KelInstance()) game->PlayerAudio(sound);
}

}  // namespace

void JectorBehaviour::Describe(engine::TypeBuilder<JectorBehaviour>& t) {
    t.Base<PropBase>()
        .Field("jectorType", &JectorBehaviour::jectorType)
        .Field("effect", &JectorBehaviour::effect)
        .Field("damageArea", &JectorBehaviour::damageArea)
        .Field("damageEffect", &JectorBehaviour::damageEffect);
}

void JectorBehaviour::Awake() {
    if (engine::SceneObject* area = damageArea.Get()) area->SetActive(false);
}

void JectorBehaviour::Init() {
    ShowFirstUseHint(SaveKeys::Jector, " ", 0.96f);
}

void JectorBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    PlaySound(SoundName::Jet);
    if (engine::SceneObject* area = damageArea.Get()) area->SetActive(true);
    PropBase::TriggerProp(shot);
    HideHint();
    VibratorManager::Trigger(2);
    SaveKeys::Jector.Write(true);
    if (shot) shot->NoSpining(false);
    if (engine::SceneObject* spray = effect.Get()) {
        spray->SetActive(true);
        if (auto* particles = spray->GetComponentInChildren<engine::ParticleSystem>())
            particles->Play();
    }
    DelayExtend::NewDelay(this, kWindUp, [this] {
        // Relative, because a turn to an absolute 360 degrees would end at the same rotation as 0;
        // linear, so each direction gets equal time, 90 degrees every 0.25 s. The spray ends with
        // the turn, about 1.1 s after the trigger.
        engine::Tweens::LocalRotate(transform(), {0.0f, 360.0f, 0.0f}, kTurnSeconds)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .OnComplete([self = engine::Ref<JectorBehaviour>(this)] {
                if (JectorBehaviour* jector = self.Get()) jector->StopSpray();
            });
    });
}

void JectorBehaviour::StopSpray() {
    attack = false;
    if (engine::SceneObject* spray = effect.Get()) {
        if (auto* particles = spray->GetComponentInChildren<engine::ParticleSystem>())
            particles->Stop();
    }
    if (engine::SceneObject* area = damageArea.Get()) area->SetActive(false);
}

void JectorBehaviour::FixedUpdate() {
    // The wind-up is not waited for: enemies in the box can be hit as soon as attack is set and
    // the area is active, even before the turn begins.
    if (attack) SprayArea();
}

void JectorBehaviour::SprayArea() {
    engine::SceneObject* area = damageArea.Get();
    engine::Vector3 centre, half;
    engine::Quaternion rotation;
    if (!area || !area->activeInHierarchy() || !WorldBox(*area, centre, half, rotation)) return;
    const int parts = static_cast<int>(engine::LayerMask::GetMask({"EnemyMaster"}));
    for (engine::Collider* c : engine::Physics::OverlapBox(centre, half, rotation, parts)) {
        Enemy* enemy = LivingEnemyOf(&c->gameObject());
        // An enemy may own several colliders in the box; the first one's Hit leaves the mark, so
        // HasHit skips the others in this same loop. An enemy held by a web gets no mark and can
        // still be caught on a later step.
        if (!enemy || enemy->beingControlled || HasHit(*enemy)) continue;
        Hit(*enemy);
    }
}

bool JectorBehaviour::HasHit(const Enemy& enemy) const {
    // The match is by name alone, so sprayers whose effects share a template name also share the
    // mark: an enemy hit by one is passed over by the other.
    return damageEffect && HasDescendant(enemy.transform(), EffectName(*damageEffect));
}

engine::SceneObject* JectorBehaviour::PutEffectOn(Enemy& enemy) {
    engine::RigidBody* hips = enemy.hips.Get();
    if (!damageEffect || !hips) return nullptr;
    engine::SceneObject* o = damageEffect->Instantiate(
        hips->transform().position(), engine::Quaternion::identity(), &enemy.transform());
    // HasHit compares names exactly, so the instance must bear the template's own name or the
    // enemy could be hit again on the next step.
    if (o) o->SetName(EffectName(*damageEffect));
    return o;
}

void JectorBehaviour::Hit(Enemy& enemy) {
    engine::SceneObject* mark = PutEffectOn(enemy);
    // No template or no hips means no mark, and then no harm either; an unmarked enemy would
    // otherwise be hit anew every physics step.
    if (!mark) return;
    const engine::Ref<Enemy> ref(&enemy);
    if (jectorType == JectorType::Ice) {
        enemy.BeFrozen();
        IceToEnemy* ice = mark->GetComponent<IceToEnemy>();
        if (!ice) return;
        ice->Show();
        // Cubes appear 0.07 s apart, so by 2 s up to 28 are out, the last at 1.96 s; Splintering
        // brings out any that remain at full size.
        DelayExtend::NewDelay(ice, kShatterSeconds, [ref, block = engine::Ref<IceToEnemy>(ice)] {
            if (Enemy* e = ref.Get()) {
                // Counted as defeated by the freeze already; dying now keeps it from being
                // aimed at or fought as a living enemy once its body is gone.
                e->Die();
                if (engine::RigidBody* body = e->myRigidbody.Get())
                    body->gameObject().SetActive(false);
            }
            if (IceToEnemy* b = block.Get()) b->Splintering();
            PlaySound(SoundName::IceBroken);
        });
        return;
    }
    // Fire: the flame rides on the hips while the body chars.
    if (engine::RigidBody* hips = enemy.hips.Get()) mark->transform().SetParent(&hips->transform());
    if (engine::Animator* animator = enemy.myAnimator.Get()) animator->SetTrigger("isNoFace");
    if (EnemyFaceControl* face = enemy.enemyFaceControl.Get()) face->ChangeFace(1);
    if (engine::SceneObject* body = enemy.body.Get()) {
        if (auto* skin = body->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
            skin->material()->SetColor("_Color", kCharred);
    }
    // The enemy goes limp 1.5 s after the hit and starts to melt at 2 s, but Die comes only when
    // Melting calls back.
    DelayExtend::NewDelay(&enemy, kBurnSeconds, [ref, self = engine::Ref<JectorBehaviour>(this)] {
        Enemy* e = ref.Get();
        if (!e) return;
        e->isCanMove = false;
        if (engine::ActiveRagdoll* puppet = e->ragdoll.Get()) {
            puppet->state = engine::RagdollState::Dead;
            puppet->mappingWeight = 1.0f;
        }
        JectorBehaviour* jector = self.Get();
        // With the sprayer gone the enemy stays limp and is not melted, as the second delay runs
        // on the sprayer.
        if (!jector) return;
        DelayExtend::NewDelay(jector, kMeltDelay, [ref] {
            Enemy* burning = ref.Get();
            if (!burning) return;
            burning->Melting(0.0f, 0.5f, kBurnEdge, [ref] {
                if (Enemy* ash = ref.Get()) {
                    ash->Die();
                    ash->gameObject().SetActive(false);
                }
            });
        });
    });
}

// Needs the box collider but neither attack nor an active area. It does not look for an earlier
// mark, so calling it again puts a second effect on the same enemy.
void JectorBehaviour::Attack() {
    engine::SceneObject* area = damageArea.Get();
    engine::Vector3 centre, half;
    engine::Quaternion rotation;
    if (!area || !WorldBox(*area, centre, half, rotation)) return;
    // The area's full size as half extents: the event's blow reaches twice as far as the spray.
    const int enemies = static_cast<int>(engine::LayerMask::GetMask({"Enemy", "EnemyMaster"}));
    std::vector<Enemy*> hit;
    for (engine::Collider* c : engine::Physics::OverlapBox(
             centre, half * 2.0f, engine::Quaternion::identity(), enemies)) {
        Enemy* enemy = c->gameObject().GetComponentInParent<Enemy>();
        if (auto* part = c->gameObject().GetComponent<RagdollPartBehaviour>())
            enemy = part->enemy.Get();
        if (!enemy || enemy->beingControlled) continue;
        // Several colliders can belong to one enemy, so the list limits each enemy to one try per
        // call, even if its effect cannot be made.
        if (std::find(hit.begin(), hit.end(), enemy) != hit.end()) continue;
        hit.push_back(enemy);
        if (!PutEffectOn(*enemy)) continue;
        if (jectorType == JectorType::Ice) {
            enemy->BeFrozen();
            continue;
        }
        if (engine::Animator* animator = enemy->myAnimator.Get()) animator->SetTrigger("isNoFace");
        if (EnemyFaceControl* face = enemy->enemyFaceControl.Get()) face->ChangeFace(2);
        PlaySound(SoundName::EnemyTakesDamage);
        // After 1.5 s this only sets two flags; unlike Hit it neither makes the ragdoll limp nor
        // starts Melting.
        DelayExtend::NewDelay(enemy, kBurnSeconds, [ref = engine::Ref<Enemy>(enemy)] {
            if (Enemy* e = ref.Get()) {
                e->isCanMove = false;
                e->isCollisionOtherDie = true;
            }
        });
    }
}
