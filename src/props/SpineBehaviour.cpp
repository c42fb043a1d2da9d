// SpineBehaviour: the closing spiked walls; see SpineBehaviour.h.
#include "props/SpineBehaviour.h"

#include "managers/DelayExtend.h"
#include "persistence/SaveKeys.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "props/SpineSingle.h"

// Runs one full cycle of the walls from a single web: close, release the bodies, hold, open.
// TriggerProp starts the closing tweens, the left wall's completion callback frees the impaled
// enemies through each SpineSingle, and a delay then starts the opening. The starting positions
// are kept in members because the opening runs long after TriggerProp has returned.
SILK_COMPONENT(SpineBehaviour);

void SpineBehaviour::Describe(engine::TypeBuilder<SpineBehaviour>& t) {
    t.Base<PropBase>()
        .Field("leftSpine", &SpineBehaviour::leftSpine)
        .Field("rightSpine", &SpineBehaviour::rightSpine);
}

void SpineBehaviour::Init() {
    ShowFirstUseHint(SaveKeys::Spine, " ", 0.96f);
}

void SpineBehaviour::EnableWallColliders(bool enabled) {
    for (engine::SceneObject* wall : {leftSpine.Get(), rightSpine.Get()}) {
        if (!wall) continue;
        for (auto* box : wall->GetComponentsInChildren<engine::BoxCollider>(true))
            box->SetEnabled(enabled);
    }
}

void SpineBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    SaveKeys::Spine.Write(1);
    if (shot) shot->NoSpining(false);
    HideHint();
    PropBase::TriggerProp(shot);
    engine::SceneObject* left = leftSpine.Get();
    engine::SceneObject* right = rightSpine.Get();
    // With either wall missing nothing moves, but the prop already counts as triggered and its
    // hint stays off.
    if (!left || !right) return;
    // Must be read before the tweens start, since the walls return to these values. A wall at x =
    // -3 slides to 0 and later back to -3.
    leftOpenX_ = left->transform().localPosition().x;
    rightOpenX_ = right->transform().localPosition().x;
    EnableWallColliders(true);
    engine::Tweens::LocalMoveX(right->transform(), 0.0f, kCloseSeconds)
        .SetEase(engine::Ease::Linear);
    // Only this tween has a completion callback. Both walls start together and take the same 0.2
    // s, so one callback stands for the pair, and a second would run the release twice.
    engine::Tweens::LocalMoveX(left->transform(), 0.0f, kCloseSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            EnableWallColliders(false);
            for (auto* board : gameObject().GetComponentsInChildren<SpineSingle>(true))
                board->TakeBack();
            // The walls start to open 0.7 s after the trigger (0.2 closing plus 0.5 hold) and are
            // fully open at about 0.9 s.
            DelayExtend::NewDelay(this, kHoldSeconds, [this] {
                if (engine::SceneObject* l = leftSpine.Get())
                    engine::Tweens::LocalMoveX(l->transform(), leftOpenX_, kCloseSeconds)
                        .SetEase(engine::Ease::Linear);
                if (engine::SceneObject* r = rightSpine.Get())
                    engine::Tweens::LocalMoveX(r->transform(), rightOpenX_, kCloseSeconds)
                        .SetEase(engine::Ease::Linear);
            });
        });
}
