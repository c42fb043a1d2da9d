// FistBehaviour: the spring fist; see FistBehaviour.h.
#include "props/FistBehaviour.h"

#include "enemies/Enemy.h"
#include "persistence/SaveKeys.h"
#include "persistence/VibratorManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "props/MeleeStrike.h"

// A shot starts a punch made of tweens: TriggerProp turns the glove's boxes on and sends glove and
// spring out together, and the end of the glove's tween clears `attack`, turns the boxes off and
// starts both back. OnCollisionEnter kills only while `attack` is set, so a touch on the way back
// does not kill. A shot that finds `isTrigger` set changes nothing.
SILK_COMPONENT(FistBehaviour);

namespace {

constexpr int kBodyPartLayer = 10;

void EnableBoxes(engine::SceneObject* part, bool enabled) {
    if (!part) return;
    for (auto* box : part->GetComponentsInChildren<engine::BoxCollider>(true))
        box->SetEnabled(enabled);
}

}  // namespace

void FistBehaviour::Describe(engine::TypeBuilder<FistBehaviour>& t) {
    t.Base<PropBase>().Field("spring", &FistBehaviour::spring).Field("fist", &FistBehaviour::fist);
}

void FistBehaviour::Init() {
    if (engine::SceneObject* s = spring.Get()) s->transform().SetLocalScale(kSpringFolded);
    if (engine::SceneObject* f = fist.Get()) {
        // Only x is set, to 1.69; the glove keeps its authored y and z.
        engine::Vector3 p = f->transform().localPosition();
        p.x = kFistRestX;
        f->transform().SetLocalPosition(p);
    }
    ShowFirstUseHint(SaveKeys::FistProp, " ", 0.96f);
}

void FistBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    PropBase::TriggerProp(shot);
    HideHint();
    VibratorManager::Trigger(2);
    SaveKeys::FistProp.Write(1);
    if (shot) shot->NoSpining(false);
    engine::SceneObject* glove = fist.Get();
    if (!glove) return;
    EnableBoxes(glove, true);
    if (engine::SceneObject* s = spring.Get())
        engine::Tweens::ScaleX(s->transform(), kSpringStretched, kPunchSeconds)
            .SetEase(engine::Ease::OutBack);
    // The glove travels 3.743 - 1.69 = 2.053 along local x; its tween, not the spring's, carries
    // the callback that ends the punch.
    engine::Tweens::LocalMoveX(glove->transform(), kFistPunchX, kPunchSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] {
            attack = false;
            engine::SceneObject* back = fist.Get();
            if (!back) return;
            EnableBoxes(back, false);
            if (engine::SceneObject* s = spring.Get())
                engine::Tweens::ScaleX(s->transform(), 0.0f, kBackSeconds)
                    .SetEase(engine::Ease::Linear);
            engine::Tweens::LocalMoveX(back->transform(), kFistRestX, kBackSeconds)
                .SetEase(engine::Ease::Linear);
        });
}

void FistBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    PropBase::OnCollisionEnter(collision);
    if (!attack || !collision.gameObject || collision.gameObject->layer() != kBodyPartLayer) return;
    // Comes before the living test, so a body part for which LivingEnemyOf finds nobody still gets
    // the hit-stop.
    HitStopAfter(0.2f);
    // The push follows the prop's own right, not the side the glove touched.
    if (Enemy* enemy = LivingEnemyOf(collision.gameObject))
        MeleeStrike::Kill(*enemy, transform().right() * kKnockAway);
}
