// ToolPostBehaviour: the saw on its rail; see ToolPostBehaviour.h.
#include "props/ToolPostBehaviour.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "persistence/SaveKeys.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "props/MeleeStrike.h"
#include "props/ThrowingThingsBase.h"

// Drives the saw blade from two sources that take turns writing its local position. Update picks
// one each frame: Steer while a web that hit is still held, otherwise, once attack is set, a chain
// of tweens that AutoMove starts and RunLeg keeps going. Steer clears autoMoveing and kills
// autoMove_, so the first frame without a held web starts a new run from wherever the blade was
// left. Contacts arrive separately through OnCollisionEnter and count only while attack is set.
SILK_COMPONENT(ToolPostBehaviour);

namespace {

constexpr int kBodyPartLayer = 10;
constexpr int kParriedLayer = 14;
constexpr const char* kAutoMoveId = "AutoMove";
/// Where a web that strikes the blade sits in it, along the blade's forward axis.
constexpr float kShotDepth = 0.8f;
/// The blade's height on the rail while the finger steers it.
constexpr float kSteerHeight = -0.05f;

}  // namespace

void ToolPostBehaviour::Describe(engine::TypeBuilder<ToolPostBehaviour>& t) {
    t.Base<PropBase>()
        .Field("knife", &ToolPostBehaviour::knife)
        .Field("autoMoveing", &ToolPostBehaviour::autoMoveing);
}

void ToolPostBehaviour::Init() {
    ShowFirstUseHint(SaveKeys::ToolPostProp, "  ", 0.93f);
}

void ToolPostBehaviour::TriggerProp(SilkBehaviour* shot) {
    // Init hands the same key to ShowFirstUseHint. It is written before the null check below, so a
    // trigger without a web counts as a use too.
    SaveKeys::ToolPostProp.Write(1);
    PropBase::TriggerProp(shot);
    HideHint();
    engine::SceneObject* blade = knife.Get();
    if (!shot || !blade) return;
    // The web sticks into the blade and rides with it.
    shot->transform().SetParent(&blade->transform(), true);
    shot->transform().SetLocalPosition(engine::Vector3::forward() * kShotDepth);
    if (engine::SceneObject* ball = shot->silk.Get())
        ball->transform().SetLocalPosition(engine::Vector3::zero());
}

void ToolPostBehaviour::Update() {
    SilkBehaviour* shot = silk.Get();
    engine::SceneObject* blade = knife.Get();
    if (!blade) return;
    if (shot && shot->isHit && shot->isSilking) {
        Steer(*blade);
    } else if (attack && !autoMoveing) {
        // Set off by anything, with or without a web of its own, it runs.
        AutoMove();
    }
}

void ToolPostBehaviour::Steer(engine::SceneObject& blade) {
    // Both steps are needed: the run would go on writing the blade's local z, and a flag left set
    // would keep Update from starting it again later.
    autoMoveing = false;
    autoMove_.Kill();
    Spin(engine::Time::deltaTime());
    engine::Transform* rail = transform().childCount() > 0 ? transform().GetChild(0) : &transform();
    float z = blade.transform().localPosition().z;
    if (engine::Camera* camera = engine::Camera::main()) {
        // The finger's x, at the blade's height on the screen and its depth.
        engine::Vector3 screen = camera->WorldToScreenPoint(blade.transform().position());
        screen.x = engine::Input::mousePosition().x;
        z = rail->InverseTransformPoint(camera->ScreenToWorldPoint(screen)).z;
    }
    z = engine::Mathf::Clamp(z, -kSteerEnd, kSteerEnd);
    blade.transform().SetLocalPosition({0.0f, kSteerHeight, z});
}

void ToolPostBehaviour::AutoMove() {
    engine::SceneObject* blade = knife.Get();
    if (!blade) return;
    autoMoveing = true;
    const float z = blade->transform().localPosition().z;
    // Timed by distance so that the speed matches the full legs, 4 units a second: from z = 1 the
    // way to -3 takes 1 s, from the steering limit 3.8 it takes 1.7 s.
    RunLeg(-kRunEnd, std::abs(z + kRunEnd) * kSecondsPerUnit);
}

// Completion starts the next leg to the opposite end, 6 units in 1.5 s, and autoMove_ is replaced
// each time so that Kill reaches the current leg.
void ToolPostBehaviour::RunLeg(float end, float seconds) {
    engine::SceneObject* blade = knife.Get();
    if (!blade) return;
    autoMove_ = engine::Tweens::LocalMoveZ(blade->transform(), end, seconds)
                    .SetEase(engine::Ease::Linear)
                    .SetId(kAutoMoveId)
                    .OnUpdate([this] { Spin(engine::Time::deltaTime()); })
                    .OnComplete([this, end] { RunLeg(-end, 2.0f * kRunEnd * kSecondsPerUnit); });
}

void ToolPostBehaviour::Spin(float seconds) {
    engine::SceneObject* blade = knife.Get();
    if (!blade) return;
    engine::Transform& t = blade->transform();
    // Multiplied on the right, so the turn is about the blade's own axis whatever its tilt.
    t.SetLocalRotation(t.localRotation() *
                       engine::Quaternion::AngleAxis(kSpin * seconds, engine::Vector3::up()));
}

void ToolPostBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    PropBase::OnCollisionEnter(collision);
    engine::SceneObject* other = collision.gameObject;
    if (!attack || !other) return;
    if (other->layer() == kParriedLayer) {
        if (auto* thrown = other->GetComponentInParent<ThrowingThingsBase>()) thrown->BeParry();
        // Layer 14 ends here even without a ThrowingThingsBase above it, so such an object is not
        // looked up as an enemy.
        return;
    }
    if (other->layer() != kBodyPartLayer) return;
    if (Enemy* enemy = LivingEnemyOf(other)) {
        MeleeStrike::Kill(*enemy, engine::Vector3::up() * kThrowUp);
        MeleeStrike::Bleed(other->transform().position());
    }
}

void ToolPostBehaviour::OnDestroy() {
    // The tween's callbacks capture this and must not run after the component is gone.
    autoMove_.Kill();
}
