// GroudCracksBehaviour: the floor that splits open; see GroudCracksBehaviour.h.
#include "props/GroudCracksBehaviour.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"

// One shot opens the floor and the tweens do the rest: TriggerProp switches the thin top off and
// slides the halves to x = -2 and x = 2, and the right half's completion clears `attack` and sends
// both back. A shot that finds `isTrigger` set does nothing.
SILK_COMPONENT(GroudCracksBehaviour);

void GroudCracksBehaviour::Describe(engine::TypeBuilder<GroudCracksBehaviour>& t) {
    t.Base<PropBase>()
        .Field("leftGround", &GroudCracksBehaviour::leftGround)
        .Field("rightGround", &GroudCracksBehaviour::rightGround);
}

void GroudCracksBehaviour::Init() {
    ShowFirstUseHint(SaveKeys::GroudCracks, " ", 0.96f);
}

void GroudCracksBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    SaveKeys::GroudCracks.Write(true);
    if (shot) shot->NoSpining(false);
    HideHint();
    PropBase::TriggerProp(shot);
    // The thin top that caught the web would hold up what should fall.
    if (auto* top = GetComponent<engine::BoxCollider>()) top->SetEnabled(false);
    engine::SceneObject* left = leftGround.Get();
    engine::SceneObject* right = rightGround.Get();
    if (left)
        engine::Tweens::LocalMoveX(left->transform(), -kOpenWidth, kOpenSeconds)
            .SetEase(engine::Ease::Linear);
    if (!right) return;
    // Both halves take the same 0.3 s, so one callback on the right half marks the end for both.
    engine::Tweens::LocalMoveX(right->transform(), kOpenWidth, kOpenSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<GroudCracksBehaviour>(this)] {
            // The prop may be gone before the slide ends; the callback then does nothing.
            GroudCracksBehaviour* crack = self.Get();
            if (!crack) return;
            crack->attack = false;
            for (engine::SceneObject* half : {crack->leftGround.Get(), crack->rightGround.Get()}) {
                if (!half) continue;
                // Counted from the shot: open at 0.3 s, closing starts at 0.3 + 0.5 = 0.8 s and
                // ends at 1.0 s.
                engine::Tweens::LocalMoveX(half->transform(), 0.0f, kCloseSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetDelay(kStayOpen);
            }
        });
}
